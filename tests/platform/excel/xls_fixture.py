#!/usr/bin/env python3
"""Writes the .xls workbooks the reader tests use (BIFF8 in a compound file).

No spreadsheet program is needed: the few records the tests rely on are
written by hand. Run from this folder; the outputs are committed.
"""
import struct

ENDOFCHAIN, FREESECT, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def rec(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def units(text):
    # BIFF counts a string's characters in UTF-16 units: two for a letter
    # outside the basic plane.
    return len(text.encode("utf-16-le")) // 2


def short_name(text):
    return struct.pack("<BB", units(text), 1) + text.encode("utf-16-le")


def xl_string(text):
    return struct.pack("<HB", units(text), 1) + text.encode("utf-16-le")


def workbook(sheets):
    """sheets: list of (name, rows); a row is a list of cells: None, str,
    ("n", float), ("rk", int) or ("date", serial)."""
    strings = []
    for _, rows in sheets:
        for row in rows:
            for cell in row:
                if isinstance(cell, str) and cell not in strings:
                    strings.append(cell)

    def glob(offsets):
        g = rec(0x0809, struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 6))
        g += rec(0x0042, struct.pack("<H", 1200))
        g += rec(0x0022, struct.pack("<H", 0))
        g += rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + short_name("Arial"))
        # 16 style formats and the cell formats the sheets use: 16 general, 17 a date, 18 date and time.
        for i in range(16):
            g += rec(0x00E0, struct.pack("<HHH", 0, 0, 0xFFF5) + bytes(14))
        g += rec(0x00E0, struct.pack("<HHH", 0, 0, 0x0001) + bytes(14))
        g += rec(0x00E0, struct.pack("<HHH", 0, 14, 0x0001) + bytes(14))
        g += rec(0x00E0, struct.pack("<HHH", 0, 22, 0x0001) + bytes(14))
        for (name, _), off in zip(sheets, offsets):
            g += rec(0x0085, struct.pack("<IBB", off, 0, 0) + short_name(name))
        sst = struct.pack("<II", len(strings), len(strings)) + b"".join(xl_string(s) for s in strings)
        g += rec(0x00FC, sst)
        g += rec(0x000A)
        return g

    def sheet(rows):
        s = rec(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 6))
        ncol = max((len(r) for r in rows), default=0)
        s += rec(0x0200, struct.pack("<IIHHH", 0, len(rows), 0, ncol, 0))
        for r, row in enumerate(rows):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if isinstance(cell, str):
                    s += rec(0x00FD, struct.pack("<HHHI", r, c, 16, strings.index(cell)))
                elif cell[0] == "n":
                    s += rec(0x0203, struct.pack("<HHHd", r, c, 16, cell[1]))
                elif cell[0] == "rk":
                    s += rec(0x027E, struct.pack("<HHHI", r, c, 16, ((cell[1] << 2) | 2) & 0xFFFFFFFF))
                elif cell[0] in ("date", "datetime"):
                    xf = 17 if cell[0] == "date" else 18
                    s += rec(0x0203, struct.pack("<HHHd", r, c, xf, cell[1]))
        s += rec(0x000A)
        return s

    bodies = [sheet(rows) for _, rows in sheets]
    size = len(glob([0] * len(sheets)))
    offsets = []
    for b in bodies:
        offsets.append(size)
        size += len(b)
    return glob(offsets) + b"".join(bodies)


def compound(stream):
    # Kept out of the mini stream: a regular stream starts at 4096 bytes.
    stream = stream + bytes(max(0, 4096 - len(stream)))
    stream += bytes(-len(stream) % 512)
    nsec = len(stream) // 512
    fat = [FATSECT] + [i + 2 for i in range(nsec - 1)] + [ENDOFCHAIN] + [ENDOFCHAIN]
    assert len(fat) <= 128
    fat += [FREESECT] * (128 - len(fat))
    dir_sector = nsec + 1

    def entry(name, kind, child, start, size):
        n = (name + "\0").encode("utf-16-le") if name else b""
        e = n + bytes(64 - len(n))
        e += struct.pack("<HBB", len(n), kind, 1 if kind else 0)
        e += struct.pack("<III", NOSTREAM, NOSTREAM, child)
        e += bytes(16) + bytes(4) + bytes(16)
        e += struct.pack("<IQ", start, size)
        return e

    directory = entry("Root Entry", 5, 1, ENDOFCHAIN, 0) + entry("Workbook", 2, NOSTREAM, 1, len(stream))
    directory += entry("", 0, NOSTREAM, 0, 0) * 2
    header = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16)
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
    header += struct.pack("<IIIIIIIII", 0, 1, dir_sector, 0, 4096, ENDOFCHAIN, 0, ENDOFCHAIN, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108
    return header + struct.pack("<128I", *fat) + stream + directory


PRODUCTS = [
    ["Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Not"],
    ["Çay Bardağı", ("n", 8690000000001.0), ("n", 12.5), ("rk", 20), ("rk", 5)],
    ["Şeker 1 kg", "ABC-123", "7,25", ("n", 30.75), None, "yerli"],
    [],
    ["Un", "0042", ("n", 0.1), ("n", 1250.5), ("rk", -3), ("date", 46370.0)],
    ["Tuz", ("rk", 869123), ("n", 3.14159265358979), ("n", 1e-05), ("n", 0.30000000000000004), ("datetime", 46370.5)],
]

if __name__ == "__main__":
    with open("urunler.xls", "wb") as f:
        f.write(compound(workbook([("Liste", [["x"], ["y"]]), ("Sayfa1", PRODUCTS)])))
    with open("sayfa1yok.xls", "wb") as f:
        f.write(compound(workbook([("Liste", PRODUCTS)])))
