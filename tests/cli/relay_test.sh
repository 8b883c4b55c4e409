#!/usr/bin/env bash
# lumio relay --dry-run: the frame of every operation as the command wizard composes it, the wizard's
# refusals (exit code 2, with its texts), and usage errors, none of which touches a link.
set -u
source "$(dirname "$0")/lib.sh"

# arguments                          frame
while IFS='|' read -r arguments frame; do
  arguments="$(echo $arguments)"
  frame="$(echo $frame)"
  # shellcheck disable=SC2086
  expect_run "relay $arguments" 0 "^$frame\$" "$lumio" relay $arguments --dry-run
done <<'TABLE'
status                               | 55 01 10 00 00 00 00 66
close 1                              | 55 01 12 00 00 00 01 69
close 32 --no-reply                  | 55 01 32 00 00 00 20 A8
open 2                               | 55 01 11 00 00 00 02 69
open 2 --no-reply                    | 55 01 31 00 00 00 02 89
toggle 4 --address 3                 | 55 03 20 00 00 00 04 7C
toggle 4 --no-reply                  | 55 01 30 00 00 00 04 8A
jog 2 1500                           | 55 01 21 00 05 DC 02 5A
jog 1 16777215 --no-reply            | 55 01 37 FF FF FF 01 8B
close-all                            | 55 01 13 FF FF FF FF 65
close-all --no-reply                 | 55 01 33 FF FF FF FF 85
open-all                             | 55 01 13 00 00 00 00 69
open-all --no-reply                  | 55 01 33 00 00 00 00 89
group-close 1 3 5 12                 | 55 01 15 00 00 08 15 88
group-close 12 5 3 1 1 --no-reply    | 55 01 35 00 00 08 15 A8
group-open 32 1                      | 55 01 14 80 00 00 01 EB
group-open 32 1 --no-reply           | 55 01 34 80 00 00 01 0B
group-toggle 9                       | 55 01 16 00 00 01 00 6D
group-toggle 9 --no-reply            | 55 01 36 00 00 01 00 8D
set 2 32 --address 4                 | 55 04 13 80 00 00 02 EE
set                                  | 55 01 13 00 00 00 00 69
set --no-reply                       | 55 01 33 00 00 00 00 89
broadcast-address 7 --address 9      | 55 F5 41 00 00 00 07 92
broadcast-address 7 --no-reply       | 55 F5 41 00 00 00 07 92
change-address 12 --address 9        | 55 09 41 00 00 00 0C AB
sequence-open 2 8 100                | 55 01 17 02 0A 01 08 82
sequence-open 2 8 100 --no-reply     | 55 01 39 02 0A 01 08 A4
sequence-close 2 8 100 --no-reply    | 55 01 3A 02 0A 01 08 A5
sequence-close 2 8 50 --no-reply     | 55 01 3A 02 32 00 08 CC
sequence-close 1 32 65000            | 55 01 18 01 41 03 20 D3
TABLE

# An interval the board cannot wait exactly is sent as the wizard sends it, and said so.
expect_run "interval rounded" 0 'interval 1234 ms is sent as 1200 ms' "$lumio" relay sequence-open 2 8 1234 --dry-run
expect_run "interval rounded frame" 0 '^55 01 17 02 0C 02 08 85$' "$lumio" relay sequence-open 2 8 1234 --dry-run
expect_run "options anywhere" 0 '^55 02 12 00 00 00 05 6E$' "$lumio" relay --dry-run --address 2 close 5

# The wizard's refusals, with its texts: usage errors, nothing composed.
hint='，中间使用空格间隔，比如 1 3 5 12 16'
sequence_hint='的参数，首 末 间隔时间，比如 2 8 100 从第二路到第八路间隔100毫秒'
while IFS='|' read -r arguments text; do
  arguments="$(echo $arguments)"
  text="$(echo $text)"
  # shellcheck disable=SC2086
  expect_run "refused: relay $arguments" 2 "^lumio: $text" "$lumio" relay $arguments --dry-run
done <<TABLE
status --no-reply      | 查询状态必须要有返回码！
group-close            | 请输入要求闭合的路数$hint
group-open --no-reply  | 请输入要求断开的路数$hint
group-toggle           | 请输入要求翻转的路数$hint
sequence-open          | 请输入顺序断开$sequence_hint
sequence-close 2 8     | 请输入顺序闭合$sequence_hint
TABLE

# Usage errors: what a script got wrong, before any link is touched.
while IFS='|' read -r arguments pattern; do
  arguments="$(echo $arguments)"
  pattern="$(echo $pattern)"
  # shellcheck disable=SC2086
  expect_run "usage: relay $arguments" 2 "$pattern" "$lumio" relay $arguments
done <<'TABLE'
--dry-run                              | relay needs an OPERATION
frobnicate --dry-run                   | unknown relay operation 'frobnicate'
close --dry-run                        | close takes CH
close 0 --dry-run                      | bad channel '0' \(a number 1..32\)
close 33 --dry-run                     | bad channel '33'
close x --dry-run                      | bad channel 'x'
close 1 2 --dry-run                    | close takes CH, not '2'
status 1 --dry-run                     | status takes nothing more, not '1'
jog 1 --dry-run                        | jog takes CH MS
jog 1 16777216 --dry-run               | bad time '16777216' \(milliseconds, 0..16777215\)
group-close 1 a --dry-run              | bad channel 'a'
set 40 --dry-run                       | bad channel '40'
change-address 256 --dry-run           | bad new address '256' \(0..255\)
broadcast-address --dry-run            | broadcast-address takes N
sequence-open 2 40 100 --dry-run       | bad channel '40'
sequence-open 2 8 100 9 --dry-run      | sequence-open takes FIRST LAST MS, not '9'
sequence-open 2 8 x --dry-run          | bad time 'x'
close 1 --address 256 --dry-run        | bad value for --address '256'
close 1 --dry-run --tcp 127.0.0.1:1    | --dry-run sends nothing: no link option but --address A \(not '--tcp'\)
close 1                                | say where the board is: --tcp HOST:PORT or --serial DEVICE
close 1 --tcp nowhere                  | bad value for --tcp
close 1 --address 256 --tcp 127.0.0.1:1 | bad value for --address
TABLE
expect_run "usage line" 2 'usage: lumio relay OPERATION' "$lumio" relay --dry-run
expect_run "help lists relay" 0 'lumio relay OPERATION' "$lumio" --help
finish
