#!/usr/bin/env bash
# lumio lint: findings as text and JSON, exit codes by severity, block files, errors.
set -u
source "$(dirname "$0")/lib.sh"

faults="$data/insight/faults.zt5"
expect_output "errors: exit 1" 1 '错误  主程序  2  block-unbalanced  语句块开始“{”到程序结束仍没有对应的语句块结束“}”
错误  主程序  4  call-empty-function  调用的函数7没有任何语句
警告  主程序  5  dangling-condition  条件之后到程序结束没有动作
信息  函数4  1  unused-function  函数4有语句，但没有任何语句调用它
信息  -  -  unused-name  用户名称“备用”（全局整数9）没有被任何语句使用' "$lumio" lint "$faults"
expect_output "json" 1 '[
{"rule":"block-unbalanced","severity":"error","store":"main","index":2,"message":"语句块开始“{”到程序结束仍没有对应的语句块结束“}”"},
{"rule":"call-empty-function","severity":"error","store":"main","index":4,"message":"调用的函数7没有任何语句"},
{"rule":"dangling-condition","severity":"warning","store":"main","index":5,"message":"条件之后到程序结束没有动作"},
{"rule":"unused-function","severity":"info","store":"function 4","index":1,"message":"函数4有语句，但没有任何语句调用它"},
{"rule":"unused-name","severity":"info","store":null,"index":null,"message":"用户名称“备用”（全局整数9）没有被任何语句使用"}
]' "$lumio" lint --json "$faults"
expect_output "warnings only: exit 0" 0 '警告  主程序  2  shared-write  “灯”（输出3）被多个线程写入：主程序、线程1' \
  "$lumio" lint "$data/insight/xref.zt5"
# In the classic edition thread 1 is not there, so nobody shares 灯; starting a thread is an error.
expect_output "classic" 1 '错误  主程序  4  call-empty-function  经典版没有线程，不能启动线程1' \
  "$lumio" lint "$data/insight/xref.zt5" --edition classic
expect_output "clean" 0 '' "$lumio" lint "$data/insight/clean.zt5"
expect_output "clean json" 0 '[]' "$lumio" lint "$data/insight/clean.zt5" --json
# A block file has no functions or names of its own: only its own structure is checked.
expect_output "block file" 0 '' "$lumio" lint "$data/listing/block.hs5"

expect_run "refused file" 1 'refused' "$lumio" lint "$data/refuse/truncated.zt5"
expect_run "missing file" 2 'cannot read .*missing.zt5: No such file' "$lumio" lint "$work/missing.zt5"
expect_run "no file" 2 'usage: lumio lint' "$lumio" lint
expect_run "two files" 2 'one FILE' "$lumio" lint "$faults" "$faults"
expect_run "unknown option" 2 "unknown option '--fix'" "$lumio" lint "$faults" --fix
finish
