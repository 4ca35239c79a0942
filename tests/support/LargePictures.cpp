#include "support/LargePictures.h"

#include <QByteArray>
#include <QFile>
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
  }

  void zeros(qint64 count) {
    if (count <= 0) return;
    if (last_ != 0) {
      literal(0);
      --count;
    }
    b_ = (b_ + (count % kAdler) * a_) % kAdler;
    while (count >= 3) {
      const int length = int(std::min<qint64>(count, 258));
      copy(length);
      count -= length;
    }
    for (; count > 0; --count) bits_.code(0x30, 8);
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
  // A copy of `length` bytes (3 to 258) from one byte back.
  void copy(int length) {
    static constexpr std::array<int, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length) --i;
    symbol(257 + i);
    bits_.put(quint32(length - base[i]), extra[i]);
    bits_.code(0, 5);  // distance 1
  }

  DeflateBits bits_;
  quint64 a_ = 1, b_ = 0;
  int last_ = -1;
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

void writeFlatPng(const QString& path, int width, int height, int red, int green, int blue) {
  FlatDeflate data;
  // The first row by difference to the pixel before (the colour, then
  // nothing), every other row by difference to the row above (nothing).
  data.literal(1);
  for (const int channel : {red, green, blue}) data.literal(quint8(channel));
  data.zeros(qint64(width) * 3 - 3);
  for (int y = 1; y < height; ++y) {
    data.literal(2);
    data.zeros(qint64(width) * 3);
  }
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(width), header.data());
  qToBigEndian<quint32>(quint32(height), header.data() + 4);
  header[8] = 8;  // bits a channel
  header[9] = 2;  // RGB
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", data.finish());
  appendChunk(png, "IEND", QByteArray());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(png), png.size());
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
