#!/usr/bin/env bash
# lumio xref: the uses of every operand, or of the named ones, as text and as JSON; errors.
set -u
source "$(dirname "$0")/lib.sh"

program="$data/insight/xref.zt5"
output3='输出3 (灯)
  主程序  2  写       操作输出继电器 闭合第 3 路
  函数2  1  读  1    如果  灯 闭合
  函数2  2  读       温度 = 灯 + 1
  线程1  2  写       操作输出继电器 断开第 3 路'

expect_output "every operand by kind and number" 0 "全局整数5 (温度)
  函数2  2  写       温度 = 灯 + 1
  线程1  1  读  1    如果  温度 > 100
输入3 (启动键)
  主程序  1  读  1    如果  启动键 断开到闭合
$output3
函数2 (报警)
  主程序  3  调用       报警( )
线程1
  主程序  4  启动       启动线程1" "$lumio" xref "$program"
expect_output "by user name" 0 "$output3" "$lumio" xref "$program" 灯
expect_output "by default name" 0 "$output3" "$lumio" xref "$program" 输出3
expect_output "names in the order given" 0 "线程1
  主程序  4  启动       启动线程1
函数2 (报警)
  主程序  3  调用       报警( )" "$lumio" xref "$program" 线程1 报警
expect_output "an operand without uses" 0 "输出4
  (没有引用)" "$lumio" xref "$program" 输出4
expect_output "json" 0 '[
{"operand":"函数2","name":"报警","store":"main","index":3,"role":"call","text":"     报警( )"},
{"operand":"全局整数5","name":"温度","store":"function 2","index":2,"role":"write","text":"     温度 = 灯 + 1"},
{"operand":"全局整数5","name":"温度","store":"thread 1","index":1,"role":"read","text":"1    如果  温度 > 100"}
]' "$lumio" xref "$program" --json 函数2 温度
expect_output "json without uses" 0 '[]' "$lumio" xref "$program" 输出4 --json
# The classic edition has no threads: thread 1's uses are not there.
expect_output "classic" 0 "全局整数5 (温度)
  函数2  2  写       温度 = 灯 + 1" "$lumio" xref "$program" 温度 --edition classic

expect_run "unknown name: the others are still listed" 1 'is neither a user name of this program nor the name of an operand' \
  "$lumio" xref "$program" 灯 水泵
expect_output "unknown name: stdout" 1 "$output3" "$lumio" xref "$program" 灯 水泵
expect_run "a constant is no operand" 1 "'12' is neither" "$lumio" xref "$program" 12
expect_run "block file" 0 '^  主程序  1  读  1    如果  输入3 断开到闭合$' "$lumio" xref "$data/listing/block.hs5" 输入3
cp "$program" "$work/copy-without-extension"
expect_output "a copy without extension" 0 "$output3" "$lumio" xref "$work/copy-without-extension" 灯
expect_run "refused file" 1 'refused: .*seal' "$lumio" xref "$data/refuse/seal.zt5"
expect_run "missing file" 2 'cannot read .*missing.zt5: No such file' "$lumio" xref "$work/missing.zt5"
expect_run "no file" 2 'usage: lumio xref' "$lumio" xref
expect_run "unknown option" 2 "unknown option '--all'" "$lumio" xref "$program" --all
expect_run "unknown edition" 2 'current or classic' "$lumio" xref "$program" --edition newest
finish
