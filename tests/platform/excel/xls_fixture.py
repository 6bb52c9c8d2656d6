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


def shared_strings(strings, limit):
    """The SST record and its CONTINUE records, each of at most `limit`
    bytes of data (8,224 in a file Excel writes). A text's letters that run
    on into the next record start it with their flags byte."""
    parts, cur = [], struct.pack("<II", len(strings), len(strings))
    for s in strings:
        head = struct.pack("<HB", units(s), 1)
        if len(cur) + len(head) > limit:
            parts.append(cur)
            cur = b""
        cur += head
        letters = s.encode("utf-16-le")
        while True:
            room = (limit - len(cur)) // 2 * 2
            cur += letters[:room]
            letters = letters[room:]
            if not letters:
                break
            parts.append(cur)
            cur = b"\x01"
    parts.append(cur)
    return rec(0x00FC, parts[0]) + b"".join(rec(0x003C, p) for p in parts[1:])


def workbook(sheets, sst_limit=8224):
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
        g += shared_strings(strings, sst_limit)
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


def dir_entry(name, kind, child, start, size):
    n = (name + "\0").encode("utf-16-le") if name else b""
    e = n + bytes(64 - len(n))
    e += struct.pack("<HBB", len(n), kind, 1 if kind else 0)
    e += struct.pack("<III", NOSTREAM, NOSTREAM, child)
    e += bytes(16) + bytes(4) + bytes(16)
    e += struct.pack("<IQ", start, size)
    return e


def header(dir_sector, mini_fat_start, mini_fat_sectors):
    h = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16)
    h += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
    h += struct.pack("<IIIIIIIII", 0, 1, dir_sector, 0, 4096, mini_fat_start, mini_fat_sectors, ENDOFCHAIN, 0)
    return h + struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108


def compound(stream):
    # Kept out of the mini stream: a regular stream starts at 4096 bytes.
    stream = stream + bytes(max(0, 4096 - len(stream)))
    stream += bytes(-len(stream) % 512)
    nsec = len(stream) // 512
    fat = [FATSECT] + [i + 2 for i in range(nsec - 1)] + [ENDOFCHAIN] + [ENDOFCHAIN]
    assert len(fat) <= 128
    fat += [FREESECT] * (128 - len(fat))
    dir_sector = nsec + 1
    directory = dir_entry("Root Entry", 5, 1, ENDOFCHAIN, 0) + dir_entry("Workbook", 2, NOSTREAM, 1, len(stream))
    directory += dir_entry("", 0, NOSTREAM, 0, 0) * 2
    return header(dir_sector, ENDOFCHAIN, 0) + struct.pack("<128I", *fat) + stream + directory


def compound_mini(stream):
    """A workbook under 4,096 bytes as spreadsheet programs keep it: in the
    mini stream (64-byte sectors listed by the mini FAT in sector 1), which
    the root entry holds in sectors 2 on."""
    assert len(stream) < 4096
    minis = -(-len(stream) // 64)
    mini_fat = [i + 1 for i in range(minis - 1)] + [ENDOFCHAIN]
    mini_fat += [FREESECT] * (128 - len(mini_fat))
    container = stream + bytes(minis * 64 - len(stream))
    container += bytes(-len(container) % 512)
    nsec = len(container) // 512
    fat = [FATSECT, ENDOFCHAIN] + [i + 3 for i in range(nsec - 1)] + [ENDOFCHAIN] + [ENDOFCHAIN]
    fat += [FREESECT] * (128 - len(fat))
    dir_sector = nsec + 2
    directory = dir_entry("Root Entry", 5, 1, 2, minis * 64) + dir_entry("Workbook", 2, NOSTREAM, 0, len(stream))
    directory += dir_entry("", 0, NOSTREAM, 0, 0) * 2
    return (header(dir_sector, 1, 1) + struct.pack("<128I", *fat) + struct.pack("<128I", *mini_fat) + container
            + directory)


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
    # A workbook in the mini stream whose one long text of two-byte letters
    # runs over three records of 64 bytes: as few letters as run on into a
    # third record of 8,224.
    with open("kucuk-uc-kayit.xls", "wb") as f:
        rows = [["Ürün Adı", "Not"], ["Çay", "ş" * 60], ["Şeker", "kısa not"]]
        f.write(compound_mini(workbook([("Sayfa1", rows)], sst_limit=64)))
