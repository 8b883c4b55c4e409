#!/usr/bin/env bash
# lumio diff: statements and names that differ, exit codes, JSON, errors, and git's difftool calls.
set -u
source "$(dirname "$0")/lib.sh"

before="$data/insight/before.zt5"
after="$data/insight/after.zt5"
changes='== 主程序 ==
修改  A3  B3
  - 2    如果  输入2 闭合
  + 2    如果  输入2 断开到闭合
添加  B5
  +      操作输出继电器 全部翻转
== 函数3 ==
删除  A1
  - 1    操作输出继电器 全部翻转
== 用户名称 ==
修改  输出1  灯 → 指示灯
添加  输出2  泵'
expect_output "different: exit 1" 1 "--- $before
+++ $after
$changes" "$lumio" diff "$before" "$after"
expect_output "the same: exit 0, nothing printed" 0 '' "$lumio" diff "$before" "$before"
expect_output "json" 1 '{"same":false,"statements":[
{"store":"main","change":"changed","aIndex":3,"aText":"2    如果  输入2 闭合","bIndex":3,"bText":"2    如果  输入2 断开到闭合"},
{"store":"main","change":"added","aIndex":null,"aText":null,"bIndex":5,"bText":"     操作输出继电器 全部翻转"},
{"store":"function 3","change":"removed","aIndex":1,"aText":"1    操作输出继电器 全部翻转","bIndex":null,"bText":null}
],"names":[
{"change":"changed","operand":"输出1","a":"灯","b":"指示灯"},
{"change":"added","operand":"输出2","a":null,"b":"泵"}
]}' "$lumio" diff "$before" "$after" --json
expect_output "json, the same" 0 '{"same":true,"statements":[],"names":[]}' "$lumio" diff --json "$after" "$after"
expect_output "/dev/null is an empty program" 1 "--- /dev/null
+++ $data/insight/clean.zt5
== 主程序 ==
添加  B1
  + 1    如果  输入1 断开到闭合
添加  B2
  +      操作输出继电器 闭合第 1 路" "$lumio" diff /dev/null "$data/insight/clean.zt5"
expect_output "a change the listing does not show" 1 "--- $before
+++ $data/insight/coloured.zt5
== 主程序 ==
修改  A2  B2
  -      操作输出继电器 全部闭合
  +      操作输出继电器 全部闭合
  （列表文字相同，颜色不同）" "$lumio" diff "$before" "$data/insight/coloured.zt5"
# A program file against the block file of its main program: the functions and names differ.
expect_run "block against program" 1 '^删除  A1$' "$lumio" diff "$data/listing/rules.zt5" "$data/listing/block.hs5"

expect_run "refused file: exit 1" 1 'refused: seal \(数据错误！！！\)' "$lumio" diff "$before" "$data/refuse/seal.zt5"
expect_run "missing file: exit 2" 2 'cannot read .*missing.zt5: No such file' "$lumio" diff "$work/missing.zt5" "$before"
expect_run "one file" 2 'usage: lumio diff' "$lumio" diff "$before"
expect_run "unknown option" 2 "unknown option '-u'" "$lumio" diff -u "$before" "$after"

# As git's difftool, on a commit that changes one program and adds another.
if command -v git >/dev/null; then
  repo="$work/repo"
  mkdir -p "$repo"
  # The commands below run in the repository: every path absolute.
  tool="$(cd "$(dirname "$lumio")" && pwd)/$(basename "$lumio")"
  before="$(cd "$(dirname "$before")" && pwd)/$(basename "$before")"
  after="$(cd "$(dirname "$after")" && pwd)/$(basename "$after")"
  clean="$(cd "$data/insight" && pwd)/clean.zt5"
  (
    cd "$repo" &&
      git init -q && git config user.email test@example.com && git config user.name test &&
      cp "$before" program.zt5 && git add program.zt5 && git commit -qm first &&
      cp "$after" program.zt5 && cp "$clean" added.zt5 && git add added.zt5 && git commit -qam second
  ) >/dev/null 2>&1
  expect_run "git difftool -x" 0 '^添加  输出2  泵$' git -C "$repo" difftool -y -x "$tool diff" HEAD~1 HEAD -- program.zt5
  expect_run "git difftool, an added file" 0 '^\+\+\+ .*added\.zt5$' \
    git -C "$repo" -c difftool.lumio.cmd="\"$tool\" diff \"\$LOCAL\" \"\$REMOTE\"" difftool -y -t lumio HEAD~1 HEAD -- added.zt5
fi
finish
