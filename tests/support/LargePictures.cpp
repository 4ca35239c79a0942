#include "support/LargePictures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>
#include <array>

namespace {

// The bits of a deflate stream, least significant first.
class DeflateBits {
 public:
  QByteArray bytes;

  void put(quint32 value, int count) {
    pending_ |= quint64(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      bytes.append(char(pending_ & 0xff));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code goes out from its most significant bit.
  void code(quint32 value, int length) {
    quint32 reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1u) << (length - 1 - i);
    put(reversed, length);
  }
  void finish() {
    if (filled_ > 0) bytes.append(char(pending_ & 0xff));
    pending_ = 0;
    filled_ = 0;
  }

 private:
  quint64 pending_ = 0;
  int filled_ = 0;
};

// The data of a zlib stream in one block of the fixed Huffman codes: each run
// of zeros is one zero and copies of the byte before it.
class FlatDeflate {
 public:
  FlatDeflate() {
    bits_.put(0x78, 8);
    bits_.put(0x01, 8);
    bits_.put(1, 1);  // the last block
    bits_.put(1, 2);  // fixed codes
  }

  void literal(quint8 value) {
    if (value < 144)
      bits_.code(0x30 + value, 8);
    else
      bits_.code(0x190 + value - 144, 9);
    a_ = (a_ + value) % kAdler;
    b_ = (b_ + a_) % kAdler;
    last_ = value;
    zeroRun_ = value == 0 ? zeroRun_ + 1 : 0;
  }

  void zeros(qint64 count) {
    if (count <= 0) return;
    if (last_ != 0) {
      literal(0);
      --count;
    }
    b_ = (b_ + (count % kAdler) * a_) % kAdler;
    // Copies from one byte back until the zeros run long enough to copy
    // from further back, which a reader copies much faster.
    while (count >= 3) {
      const int length = int(std::min<qint64>(count, 258));
      copy(length, zeroRun_ >= 258 ? 258 : 1);
      zeroRun_ += length;
      count -= length;
    }
    for (; count > 0; --count) {
      bits_.code(0x30, 8);
      ++zeroRun_;
    }
  }

  QByteArray finish() {
    symbol(256);
    bits_.finish();
    QByteArray out = bits_.bytes;
    char adler[4];
    qToBigEndian<quint32>(quint32((b_ << 16) | a_), adler);
    out.append(adler, 4);
    return out;
  }

 private:
  static constexpr quint64 kAdler = 65521;

  void symbol(int value) {
    if (value < 280)
      bits_.code(value - 256, 7);
    else
      bits_.code(0xc0 + value - 280, 8);
  }
  // A copy of `length` bytes (3 to 258) from `distance` bytes back (1 or 258).
  void copy(int length, int distance) {
    static constexpr std::array<int, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length) --i;
    symbol(257 + i);
    bits_.put(quint32(length - base[i]), extra[i]);
    if (distance == 1) {
      bits_.code(0, 5);
    } else {
      bits_.code(16, 5);  // 257 to 384
      bits_.put(quint32(distance - 257), 7);
    }
  }

  DeflateBits bits_;
  quint64 a_ = 1, b_ = 0;
  int last_ = -1;
  qint64 zeroRun_ = 0;  // zero bytes written last, in a row
};

quint32 crc32Of(const QByteArray& data) {
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 c = 0xffffffffu;
  for (const char ch : data) c = table[(c ^ quint8(ch)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
  char word[4];
  qToBigEndian<quint32>(quint32(data.size()), word);
  png.append(word, 4);
  const QByteArray typed = QByteArray(type, 4) + data;
  png.append(typed);
  qToBigEndian<quint32>(crc32Of(typed), word);
  png.append(word, 4);
}

}  // namespace

namespace {

// A PNG of one colour: the first row by difference to the pixel before (the
// first pixel's bytes, then nothing), every other row by difference to the
// row above (nothing).
void writeFlatPngOf(const QString& path, int width, int height, int bitDepth, int colourType,
                    const QByteArray& firstPixel, const QByteArray& palette = {}) {
  const int channels = colourType == 2 ? 3 : 1;
  const qint64 rowBytes = (qint64(width) * channels * bitDepth + 7) / 8;
  FlatDeflate data;
  data.literal(1);
  for (const char byte : firstPixel) data.literal(quint8(byte));
  data.zeros(rowBytes - firstPixel.size());
  for (int y = 1; y < height; ++y) {
    data.literal(2);
    data.zeros(rowBytes);
  }
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(width), header.data());
  qToBigEndian<quint32>(quint32(height), header.data() + 4);
  header[8] = char(bitDepth);
  header[9] = char(colourType);
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  if (!palette.isEmpty()) appendChunk(png, "PLTE", palette);
  appendChunk(png, "IDAT", data.finish());
  appendChunk(png, "IEND", QByteArray());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(png), png.size());
}

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (const int v : values) out.append(char(v));
  return out;
}

}  // namespace

void writeFlatPng(const QString& path, int width, int height, int red, int green, int blue) {
  writeFlatPngOf(path, width, height, 8, 2, bytes({red, green, blue}));
}

void writeFlatScanPng(const QString& path, ScanColours colours, int width, int height) {
  switch (colours) {
    case ScanColours::Rgb: writeFlatPngOf(path, width, height, 8, 2, bytes({255, 0, 0})); break;
    case ScanColours::Grey: writeFlatPngOf(path, width, height, 8, 0, bytes({64})); break;
    case ScanColours::Grey16:
      writeFlatPngOf(path, width, height, 16, 0, bytes({0x40, 0x00}));
      break;
    case ScanColours::Mono: writeFlatPngOf(path, width, height, 1, 0, bytes({0})); break;
    case ScanColours::Palette:
      writeFlatPngOf(path, width, height, 8, 3, bytes({0}), bytes({255, 0, 0, 255, 255, 255}));
      break;
  }
}

void writeFlatCmykJpeg(const QString& path, int width, int height) {
  QByteArray jpeg("\xff\xd8", 2);
  const auto segment = [&jpeg](int marker, const QByteArray& body) {
    jpeg.append(char(0xff)).append(char(marker));
    jpeg.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xff));
    jpeg.append(body);
  };
  // Adobe's marker, no colour transform: the four components are the inks,
  // stored inverted as Adobe's programs store them.
  segment(0xee, QByteArray("Adobe", 5) + bytes({0, 100, 0, 0, 0, 0, 0}));
  segment(0xdb, bytes({0}) + QByteArray(64, char(1)));
  QByteArray frame = bytes({8, height >> 8, height & 0xff, width >> 8, width & 0xff, 4});
  for (int c = 1; c <= 4; ++c) frame += bytes({c, 0x11, 0});
  segment(0xc0, frame);
  // One code each, one bit long: "no difference" for the DC table, "end of
  // block" for the AC one.  Every block is then two zero bits.
  QByteArray counts(16, '\0');
  counts[0] = 1;
  segment(0xc4, bytes({0x00}) + counts + bytes({0}));
  segment(0xc4, bytes({0x10}) + counts + bytes({0}));
  QByteArray scan = bytes({4});
  for (int c = 1; c <= 4; ++c) scan += bytes({c, 0x00});
  scan += bytes({0, 63, 0});
  segment(0xda, scan);
  const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8) * 4;
  const qint64 zeroBytes = (blocks * 2 + 7) / 8;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(jpeg), jpeg.size());
  // The entropy-coded data: zero bytes, a hole in the file.
  ASSERT_TRUE(file.resize(jpeg.size() + zeroBytes));
  ASSERT_TRUE(file.seek(jpeg.size() + zeroBytes));
  ASSERT_EQ(file.write("\xff\xd9", 2), 2);
}

void writeBlackBmp(const QString& path, int width, int height) {
  const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
  const qint64 pixels = stride * height;
  QByteArray header(54, '\0');
  char* h = header.data();
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<quint32>(quint32(std::min<qint64>(54 + pixels, 0xffffffffu)), h + 2);
  qToLittleEndian<quint32>(54, h + 10);
  qToLittleEndian<quint32>(40, h + 14);
  qToLittleEndian<qint32>(width, h + 18);
  qToLittleEndian<qint32>(height, h + 22);
  qToLittleEndian<quint16>(1, h + 26);
  qToLittleEndian<quint16>(24, h + 28);
  qToLittleEndian<quint32>(quint32(std::min<qint64>(pixels, 0xffffffffu)), h + 34);
  qToLittleEndian<qint32>(11811, h + 38);  // 300 dpi
  qToLittleEndian<qint32>(11811, h + 42);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(header), header.size());
  ASSERT_TRUE(file.resize(54 + pixels));
}

bool heldOpen(const QString& path) {
  const QString file = QFileInfo(path).canonicalFilePath();
  const QDir descriptors(QStringLiteral("/proc/self/fd"));
  for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System))
    if (QFileInfo(descriptors.filePath(fd)).symLinkTarget() == file) return true;
  return false;
}
