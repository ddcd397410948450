#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// An .xls workbook that Excel encrypted by the key of the format, which it opens without asking anyone.

namespace zepo::xls {

/// The key by which Excel encrypts a workbook that it must encrypt, as one whose structure or sheets are
/// protected, when the user set no password to open it. It is the format's, not a user's, and so no secret.
inline const QString defaultKey = QStringLiteral("VelvetSweatshop");

/// What the user is told of a workbook that a password to open encrypts, of either format.
extern const char* const openingPassword;

/// The stream cipher RC4, whose bytes are XORed with the content.
class Rc4 {
public:
    explicit Rc4(const QByteArray& key);
    /// The next byte of the key stream.
    quint8 next();
    /// Applies the key stream to the bytes, which encrypts them or decrypts them.
    void apply(char* bytes, qsizetype count);

private:
    std::array<quint8, 256> m_state{};
    quint8 m_i = 0;
    quint8 m_j = 0;
};

/// How the globals of a workbook say that its records are encrypted.
enum class Encryption : quint8 {
    /// By RC4, under a key of MD5.
    Rc4,
    /// By RC4 under a key of SHA-1, as Windows encrypts.
    CryptoApiRc4,
};

/// The key of the RC4 of each block of 1024 bytes of the stream, counted from its start, for the password and
/// the salt that the record of encryption gives: 16 bytes of MD5 for `Encryption::Rc4`, and the bytes of
/// SHA-1 that `keyBits` asks for, a 40-bit key padded to 16 bytes with zeros, for `Encryption::CryptoApiRc4`.
QByteArray blockKey(Encryption encryption, const QString& password, const QByteArray& salt, quint32 block,
                    int keyBits = 128);

/// The workbook's stream with the content of its records decrypted, where its globals hold a record of
/// encryption (FilePass) of RC4 or of RC4 of CryptoAPI whose verifier `defaultKey` opens; nothing where they
/// hold no such record. What the format does not encrypt stays as it is: the records' headers, the beginning
/// of each part, the record of encryption and those before it, the records of the users that share the book,
/// and where each sheet begins. Throws `Error`, which tells the user what it is and what to do, for a
/// workbook that a password of its user encrypts, or one encrypted in a way that the program does not read.
std::optional<QByteArray> decryptedStream(const QByteArray& stream);

} // namespace zepo::xls
