# Draws the till's icon set (a "T" on the dark theme's background) as plain
# PNG, ICO and ICNS files. Run once by hand; the outputs are committed.
import struct, zlib

def png(n):
    r = n * 0.19  # corner radius
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            u, v = (x + 0.5) / n, (y + 0.5) / n
            cx = min(max(u, 0.19), 0.81); cy = min(max(v, 0.19), 0.81)
            inside = ((u - cx) ** 2 + (v - cy) ** 2) ** 0.5 * n <= r and 0.03 <= u <= 0.97 and 0.03 <= v <= 0.97
            bar = 0.25 <= u <= 0.75 and 0.25 <= v <= 0.39
            stem = 0.43 <= u <= 0.57 and 0.25 <= v <= 0.78
            if not inside:
                row += bytes([0, 0, 0, 0])
            elif bar or stem:
                row += bytes([0xF5, 0xA5, 0x24, 0xFF])
            else:
                row += bytes([0x12, 0x12, 0x1A, 0xFF])
        rows.append(bytes(row))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))

sizes = {n: png(n) for n in (16, 32, 128, 256)}
open("32x32.png", "wb").write(sizes[32])
open("128x128.png", "wb").write(sizes[128])
open("128x128@2x.png", "wb").write(sizes[256])
ico = [16, 32, 256]
head = struct.pack("<HHH", 0, 1, len(ico))
off = 6 + 16 * len(ico)
dirs, data = b"", b""
for n in ico:
    d = sizes[n]
    dirs += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(d), off + len(data))
    data += d
open("icon.ico", "wb").write(head + dirs + data)
body = b"".join(t + struct.pack(">I", 8 + len(sizes[n])) + sizes[n] for t, n in ((b"ic07", 128), (b"ic08", 256)))
open("icon.icns", "wb").write(b"icns" + struct.pack(">I", 8 + len(body)) + body)
