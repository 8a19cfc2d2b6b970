#!/usr/bin/env python3
"""Writes the tiny pictures and the sound of the sprite screenshot tests (art/, audio/).

Every cell of a sheet is two flat colours, its left half and its right half, so that a test can tell the
cell, its frame and its mirroring from two pixels. The screenshot test names the same colours; change both.
"""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

# (left, right) colours of each cell.
HERO = [(0xc02020, 0x601010), (0x20c020, 0x106010), (0x2020c0, 0x101060), (0xc0c020, 0x606010),
        (0xc020c0, 0x601060), (0x20c0c0, 0x106060), (0xe08040, 0x704020), (0x40e080, 0x207040)]
DOOR = [(0x804020, 0x804020), (0x101010, 0xd0d0d0)]
WALL = [(0xff00ff, 0xff00ff), (0x304050, 0x304050)]


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(struct.pack(">I", pixel(x, y) << 8 | 0xff) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def sheet(path, cells, columns, rows, cw, ch):
    def pixel(x, y):
        left, right = cells[(y // ch) * columns + x // cw]
        return left if x % cw < cw // 2 else right
    png(path, columns * cw, rows * ch, pixel)


def wav(path, samples):
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    path.write_bytes(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<I", 16) + fmt +
                     b"data" + struct.pack("<I", len(data)) + data)


sheet(HERE / "art/hero.png", HERO, 4, 2, 8, 8)
sheet(HERE / "art/door.png", DOOR, 2, 1, 8, 16)
sheet(HERE / "art/wall.png", WALL, 2, 1, 8, 8)
wav(HERE / "audio/door.wav", [((i * 37) % 200 - 100) * 50 for i in range(2205)])
