#include "online/Cipher.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

QString bytes(const QByteArray& hex) { return QString::fromLatin1(QByteArray::fromHex(hex)); }

TEST(Cipher, PublishedRc4VectorsWhereNoByteMeetsItsKeystreamByte) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipherHex;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
      {"Wiki", "pedia", "1021BF0420"},
      {"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TextoAHex(Desxifrar(QString::fromLatin1(c.plain), QString::fromLatin1(c.key))),
              c.cipherHex);
    // Deciphering is the same call.
    EXPECT_EQ(Desxifrar(bytes(c.cipherHex), QString::fromLatin1(c.key)), c.plain);
  }
}

TEST(Cipher, AByteEqualToItsKeystreamBytePassesUnchanged) {
  // The keystream of "Key" begins EB 9F 77 81 (Plaintext xor its cipher text).
  // Plain RC4 would turn these into NUL; this cipher leaves them as they are.
  EXPECT_EQ(TextoAHex(Desxifrar(bytes("EB6C61"), "Key")), "EBF316");  // first byte
  EXPECT_EQ(TextoAHex(Desxifrar(bytes("509F61"), "Key")), "BB9F16");  // second byte
  EXPECT_EQ(TextoAHex(Desxifrar(bytes("EB9F77"), "Key")), "EB9F77");  // all three
  // So the cipher text of such a text holds no NUL, and a second pass gives it back.
  EXPECT_EQ(Desxifrar(Desxifrar(bytes("EB9F77"), "Key"), "Key"), bytes("EB9F77"));
}

TEST(Cipher, NoCharacterButNulBecomesNulAndTwoPassesGiveTheTextBack) {
  QString every;
  for (int c = 1; c < 256; ++c) every.append(QChar(c));
  for (const QString& key :
       {QStringLiteral("48151623"), QStringLiteral("7"), QStringLiteral("99999999")}) {
    const QString once = Desxifrar(every, key);
    ASSERT_EQ(once.size(), every.size());
    EXPECT_FALSE(once.contains(QChar(0))) << key.toStdString();
    EXPECT_EQ(Desxifrar(once, key), every);
  }
  EXPECT_EQ(Desxifrar(QString(), "48151623"), QString());
}

TEST(Cipher, CombineStep) {
  struct Case {
    uint8_t k, c, expected;
  };
  const Case cases[] = {{7, 7, 7},     {7, 5, 2},       {0, 0, 0},         {0, 9, 9},
                        {255, 0, 255}, {255, 255, 255}, {0xA5, 0x5A, 0xFF}};
  for (const Case& c : cases)
    EXPECT_EQ(CombinarByte(c.k, c.c), c.expected) << int(c.k) << "," << int(c.c);
}

TEST(Cipher, HexToText) {
  struct Case {
    const char* hex;
    QString expected;
  };
  const Case cases[] = {
      {"", QString()},
      {"41", QStringLiteral("A")},
      {"4a6B", QStringLiteral("Jk")},
      {"414", QStringLiteral("A") + QChar(4)},  // a last digit alone
      {"7", QString(QChar(7))},
      {"00FF", QString(QChar(0)) + QChar(0xFF)},
      {"3b", QStringLiteral(";")},
  };
  for (const Case& c : cases) EXPECT_EQ(HexATexto(QString::fromLatin1(c.hex)), c.expected) << c.hex;

  for (const char* bad : {"4G", "zz", " 41", "41 ", "4-", "0x41", "4\xC3\xB1"}) {
    try {
      HexATexto(QString::fromUtf8(bad));
      ADD_FAILURE() << "accepted " << bad;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch) << bad;
    }
  }
}

TEST(Cipher, StoredFormOfAnAccentedValue) {
  // Characters are 8-bit codes: "ñ" is one byte and one hexadecimal pair.
  const QString plain = QStringLiteral("Peña;Camí");
  const QString stored = TextoAHex(Desxifrar(plain, "12345678"));
  EXPECT_EQ(stored.size(), 2 * plain.size());
  EXPECT_EQ(Desxifrar(HexATexto(stored), "12345678"), plain);
  EXPECT_THROW(Desxifrar(QStringLiteral("€"), "12345678"), AppError);
}

}  // namespace
