# Draws the page's icons (the till's "T" badge on the dark theme's background,
# as shell/icons/ciz.py does) as plain PNG and ICO files. Run once by hand;
# the outputs are committed. favicon.svg is written by hand beside them.
import struct, zlib

ARKA = bytes([0x12, 0x12, 0x1A, 0xFF])
VURGU = bytes([0xF5, 0xA5, 0x24, 0xFF])

def png(n, tam_kare=False):
    # tam_kare: no transparent corners, so a maskable crop never shows a hole.
    r = n * 0.19
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            u, v = (x + 0.5) / n, (y + 0.5) / n
            cx = min(max(u, 0.19), 0.81); cy = min(max(v, 0.19), 0.81)
            inside = tam_kare or (((u - cx) ** 2 + (v - cy) ** 2) ** 0.5 * n <= r and 0.03 <= u <= 0.97 and 0.03 <= v <= 0.97)
            bar = 0.25 <= u <= 0.75 and 0.25 <= v <= 0.39
            stem = 0.43 <= u <= 0.57 and 0.25 <= v <= 0.78
            if not inside:
                row += bytes([0, 0, 0, 0])
            elif bar or stem:
                row += VURGU
            else:
                row += ARKA
        rows.append(bytes(row))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))

open("favicon-32.png", "wb").write(png(32))
open("apple-touch-icon.png", "wb").write(png(1024, tam_kare=True))
ico = {n: png(n) for n in (16, 32, 48)}
head = struct.pack("<HHH", 0, 1, len(ico))
off = 6 + 16 * len(ico)
dirs, data = b"", b""
for n, d in ico.items():
    dirs += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(d), off + len(data))
    data += d
open("favicon.ico", "wb").write(head + dirs + data)
