# Sourced by the benchmarks: the files they time copies of, and the check of what the copies hold.

# writeNoiseWav PATH BYTES : a 24-bit stereo 48 kHz file of BYTES of noise (whole 6-byte frames)
# behind a plain 44-byte header.
writeNoiseWav()
{
    python3 - "$1" "$2" <<'PY'
import struct, sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 48000, 48000 * 6, 6, 24))
    f.write(b"data" + struct.pack("<I", size))
PY
    head -c "$2" /dev/urandom >> "$1"
}

# audioDigest FILE : the sha256 of the bytes of the file's data chunk.
audioDigest()
{
    python3 - "$1" <<'PY'
import hashlib, struct, sys
with open(sys.argv[1], "rb") as f:
    f.seek(12)
    while True:
        header = f.read(8)
        if len(header) < 8:
            sys.exit(f"{sys.argv[1]}: no data chunk")
        name, size = struct.unpack("<4sI", header)
        if name == b"data":
            break
        f.seek(size + (size & 1), 1)
    digest, left = hashlib.sha256(), size
    while left:
        block = f.read(min(left, 1 << 24))
        if not block:
            sys.exit(f"{sys.argv[1]}: the data chunk is cut short")
        digest.update(block)
        left -= len(block)
print(digest.hexdigest())
PY
}
