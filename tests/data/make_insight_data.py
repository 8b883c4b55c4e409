#!/usr/bin/env python3
"""Writes tests/data/insight: programs for the analysis commands (lumio xref, lint, diff) and their
windows. Built with the independent file code of make_data.py."""
import struct
import sys

sys.dont_write_bytecode = True

from make_data import gbk, image, names_block, record, store, write


def integer(value):
    return bytes([6, 1]) + struct.pack('>i', value)


def operand(kind, index):
    return bytes([3, kind, index])


def operator(character):
    return bytes([3, 100, ord(character)])


def expression(*tokens):
    body = b''.join(tokens)
    return bytes([len(body) + 1]) + body


def arguments(*expressions):
    body = b''.join(expressions)
    return bytes([len(body) + 1]) + body


def call(result=expression(), code=0, args=arguments()):
    body = result + bytes([2, code]) + args
    return bytes([len(body) + 1]) + body


OUTPUT, GLOBAL_INTEGER = 38, 3

# xref.zt5: 启动键 (输入3) closes 灯 (输出3), calls 报警 (函数2) and starts thread 1; function 2 tests 灯
# and sets 温度 (全局整数5) from it; thread 1 tests 温度 and opens 灯.
xref_body = store(0, [
    record(False, 1, 3, 3),                                            # 启动键 断开到闭合
    record(True, 1, 1, 1, arguments(expression(integer(3)))),          # 闭合第 3 路
    record(True, 13, 1, 2, call()),                                    # 报警( )
    record(True, 10, 17, 1, arguments(expression(integer(1)))),        # 启动线程1
]) + store(2, [
    record(False, 2, 3, 2),                                            # 灯 闭合
    record(True, 5, 6, 1, expression(operand(OUTPUT, 3), operator('+'), integer(1))),  # 温度 = 灯 + 1
]) + store(501, [
    record(False, 6, 6, 2, expression(integer(100))),                  # 温度 > 100
    record(True, 1, 1, 2, arguments(expression(integer(3)))),         # 断开第 3 路
]) + names_block(gbk('启动键\t=\t输入3\r\n灯\t=\t输出3\r\n温度\t=\t全局整数5\r\n报警\t=\t函数2\r\n'))
write('insight', 'xref.zt5', image(xref_body))

# faults.zt5: a block left open, a call of the empty function 7, conditions at the end, function 4 never
# called, and a name no statement uses.
faults_body = store(0, [
    record(False, 1, 1, 2),                                            # 输入1 闭合
    record(True, 12, 2),                                               # {
    record(True, 1, 1, 5, depth=1),                                    # 全部闭合
    record(True, 13, 1, 7, call(), depth=1),                           # 函数7( )
    record(False, 1, 2, 2, depth=1),                                   # 输入2 闭合
]) + store(4, [record(True, 1, 1, 6)]) + names_block(gbk('备用\t=\t全局整数9\r\n'))
write('insight', 'faults.zt5', image(faults_body))

# clean.zt5: one rule, nothing to report.
write('insight', 'clean.zt5', image(store(0, [record(False, 1, 1, 3), record(True, 1, 1, 1, arguments(expression(integer(1))))])))

# before.zt5 and after.zt5: a changed condition and an added action in the main program, function 3
# emptied, a name changed and one added.
write('insight', 'before.zt5', image(
    store(0, [record(False, 1, 1, 2), record(True, 1, 1, 5), record(False, 1, 2, 2), record(True, 1, 1, 6)]) +
    store(3, [record(True, 1, 1, 7)]) + names_block(gbk('灯\t=\t输出1\r\n'))))
write('insight', 'after.zt5', image(
    store(0, [record(False, 1, 1, 2), record(True, 1, 1, 5), record(False, 1, 2, 3), record(True, 1, 1, 6),
              record(True, 1, 1, 7)]) +
    names_block(gbk('指示灯\t=\t输出1\r\n泵\t=\t输出2\r\n'))))

# coloured.zt5: before.zt5 with its second statement blue: a change the listing text does not show.
write('insight', 'coloured.zt5', image(
    store(0, [record(False, 1, 1, 2), record(True, 1, 1, 5, colour=4), record(False, 1, 2, 2), record(True, 1, 1, 6)]) +
    store(3, [record(True, 1, 1, 7)]) + names_block(gbk('灯\t=\t输出1\r\n'))))
