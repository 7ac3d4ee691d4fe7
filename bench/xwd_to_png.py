#!/usr/bin/env python3
# xwd -root -silent | python3 bench/xwd_to_png.py out.png: a 24/32-bit ZPixmap
# XWD dump of the screen to PNG (the end-to-end steps keep a picture of each
# screen they open).
import struct, sys, zlib
d = sys.stdin.buffer.read()
h = struct.unpack('>25I', d[:100])
header_size, version, fmt, depth, w, hgt = h[0], h[1], h[2], h[3], h[4], h[5]
byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
off = header_size + ncolors * 12
rows = []
for y in range(hgt):
    line = d[off + y * bpl: off + y * bpl + w * 4]
    out = bytearray(w * 3)
    if byte_order == 0:  # LSB first: B G R X
        out[0::3] = line[2::4]; out[1::3] = line[1::4]; out[2::3] = line[0::4]
    else:
        out[0::3] = line[1::4]; out[1::3] = line[2::4]; out[2::3] = line[3::4]
    rows.append(b'\0' + bytes(out))
def chunk(t, b):
    c = struct.pack('>I', len(b)) + t + b
    return c + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, hgt, 8, 2, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(b''.join(rows), 6)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
