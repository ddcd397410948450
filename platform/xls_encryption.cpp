#include "platform/xls_encryption.h"

#include "platform/error.h"
#include "platform/little_endian.h"
#include "platform/workbook_formats.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <utility>

namespace zepo::xls {

const char* const openingPassword = "Sešit je chráněn heslem proti otevření, a proto ho program nepřečte. "
                                    "Uložte ho bez hesla a vyberte ho znovu.";

Rc4::Rc4(const QByteArray& key)
{
    for (int index = 0; index < 256; ++index)
        m_state[std::size_t(index)] = quint8(index);
    quint8 j = 0;
    for (int index = 0; index < 256; ++index) {
        j = quint8(j + m_state[std::size_t(index)] + quint8(key[index % key.size()]));
        std::swap(m_state[std::size_t(index)], m_state[j]);
    }
}

quint8 Rc4::next()
{
    ++m_i;
    m_j = quint8(m_j + m_state[m_i]);
    std::swap(m_state[m_i], m_state[m_j]);
    return m_state[quint8(m_state[m_i] + m_state[m_j])];
}

void Rc4::apply(char* bytes, qsizetype count)
{
    for (qsizetype index = 0; index < count; ++index)
        bytes[index] = char(quint8(bytes[index]) ^ next());
}

namespace {

QByteArray littleEndian(quint32 number)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text)
        bytes += littleEndian(character.unicode()).left(2);
    return bytes;
}

QByteArray hashOf(QCryptographicHash::Algorithm algorithm, const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, algorithm);
}

/// What the user is told of a workbook encrypted in a way that the program does not read, or whose key is not
/// the format's: what the protection is, and how to save the workbook without it.
Error unreadableEncryption(const char* how)
{
    return Error(QString("Sešit je zašifrovaný %1, který program nečte. Excel takto šifruje sešit s heslem "
                         "proti otevření, ale i sešit, jehož struktura nebo listy jsou zamčené: v Excelu "
                         "na kartě Revize zrušte heslo i zámek listů a sešitu, nebo sešit uložte ve formátu "
                         ".xlsx, a vyberte ho znovu.")
                     .arg(how));
}

// The record of encryption: its type of encryption, and for RC4 the version of its header.
constexpr quint16 filePass = 0x002F, end = 0x000A, beginning = 0x0809, sheetEntry = 0x0085;
constexpr qsizetype blockSize = 1024;

/// The kinds whose content the format leaves as it is: the beginning of each part, the record of
/// encryption, the records of the users that share the book and of the revisions' headers.
bool isPlain(quint16 type)
{
    static constexpr quint16 plain[] = {beginning, filePass, 0x0194, 0x0195, 0x00E1, 0x0196, 0x0138};
    return std::ranges::find(plain, type) != std::end(plain);
}

/// The key stream at each place of the stream, which begins again at every block of 1024 bytes.
class StreamKey {
public:
    StreamKey(Encryption encryption, QByteArray salt, int keyBits)
        : m_encryption(encryption), m_salt(std::move(salt)), m_keyBits(keyBits)
    {}

    /// Decrypts the bytes from `at` on, which come after those decrypted before.
    void decrypt(QByteArray& stream, qsizetype at, qsizetype count)
    {
        for (qsizetype place = at; place < at + count; ++place) {
            const qsizetype block = place / blockSize;
            if (!m_cipher || block != m_block || place < m_place) {
                m_cipher.emplace(blockKey(m_encryption, defaultKey, m_salt, quint32(block), m_keyBits));
                m_block = block;
                m_place = block * blockSize;
            }
            while (m_place < place) {
                m_cipher->next();
                ++m_place;
            }
            stream[place] = char(quint8(stream[place]) ^ m_cipher->next());
            ++m_place;
        }
    }

private:
    Encryption m_encryption;
    QByteArray m_salt;
    int m_keyBits;
    std::optional<Rc4> m_cipher;
    qsizetype m_block = 0;
    qsizetype m_place = 0;
};

/// The verifier and its hash, which the key of block 0 decrypts one after the other: whether the hash is the
/// verifier's.
bool opens(Encryption encryption, const QByteArray& salt, int keyBits, QByteArray verifier, QByteArray hash)
{
    Rc4 cipher(blockKey(encryption, defaultKey, salt, 0, keyBits));
    cipher.apply(verifier.data(), verifier.size());
    cipher.apply(hash.data(), hash.size());
    return hashOf(encryption == Encryption::Rc4 ? QCryptographicHash::Md5 : QCryptographicHash::Sha1,
                  verifier)
           == hash;
}

} // namespace

QByteArray blockKey(Encryption encryption, const QString& password, const QByteArray& salt, quint32 block,
                    int keyBits)
{
    if (encryption == Encryption::Rc4) {
        const QByteArray first = hashOf(QCryptographicHash::Md5, utf16(password)).left(5);
        const QByteArray second = hashOf(QCryptographicHash::Md5, (first + salt).repeated(16)).left(5);
        return hashOf(QCryptographicHash::Md5, second + littleEndian(block));
    }
    const QByteArray first = hashOf(QCryptographicHash::Sha1, salt + utf16(password));
    const QByteArray key = hashOf(QCryptographicHash::Sha1, first + littleEndian(block)).left(keyBits / 8);
    return keyBits == 40 ? key + QByteArray(11, '\0') : key;
}

std::optional<QByteArray> decryptedStream(const QByteArray& stream)
{
    // The record of encryption stands among the globals, which end at their first end.
    qsizetype at = 0;
    std::optional<qsizetype> found;
    while (!found && at + 4 <= stream.size()) {
        const auto type = numberAt<quint16>(stream, at);
        const auto length = numberAt<quint16>(stream, at + 2);
        if (type == end)
            break;
        if (type == filePass)
            found = at;
        else
            at += 4 + length;
    }
    if (!found)
        return std::nullopt;
    const QByteArray data = stream.mid(*found + 4, numberAt<quint16>(stream, *found + 2));
    const auto type = numberAt<quint16>(data, 0);
    if (data.size() >= 2 && type == 0)
        throw unreadableEncryption("starým způsobem (XOR)");
    const auto major = numberAt<quint16>(data, 2);
    const auto minor = numberAt<quint16>(data, 4);
    if (type != 1 || data.size() < 6)
        throw Error(openingPassword);
    Encryption encryption = Encryption::Rc4;
    QByteArray salt;
    int keyBits = 128;
    bool opened = false;
    if (major == 1 && minor == 1) {
        requireSoundWorkbook(data.size() >= 54);
        salt = data.mid(6, 16);
        opened = opens(encryption, salt, keyBits, data.mid(22, 16), data.mid(38, 16));
    } else if (major >= 2 && major <= 4 && minor == 2) {
        // The flags, the size of the header, the header, and the verifier after it.
        encryption = Encryption::CryptoApiRc4;
        const auto headerSize = numberAt<quint32>(data, 10);
        requireSoundWorkbook(headerSize >= 32 && headerSize <= quint32(data.size()));
        const auto algorithm = numberAt<quint32>(data, 14 + 8);
        const auto hash = numberAt<quint32>(data, 14 + 12);
        const auto bits = numberAt<quint32>(data, 14 + 16);
        // A cipher other than RC4 or a hash other than SHA-1 is none that the format has for a workbook.
        if ((algorithm != 0 && algorithm != 0x6801) || (hash != 0 && hash != 0x8004))
            throw unreadableEncryption("způsobem");
        keyBits = bits == 0 ? 40 : int(bits);
        requireSoundWorkbook(keyBits >= 40 && keyBits <= 128 && keyBits % 8 == 0);
        const qsizetype verifier = 14 + qsizetype(headerSize);
        requireSoundWorkbook(numberAt<quint32>(data, verifier) == 16
                             && numberAt<quint32>(data, verifier + 36) == 20 && data.size() >= verifier + 60);
        salt = data.mid(verifier + 4, 16);
        opened = opens(encryption, salt, keyBits, data.mid(verifier + 20, 16), data.mid(verifier + 40, 20));
    } else {
        throw unreadableEncryption("způsobem");
    }
    if (!opened)
        throw Error(openingPassword);

    // Every record after the one of encryption, to the end of the stream, but for the kinds left plain.
    QByteArray decrypted = stream;
    StreamKey key(encryption, salt, keyBits);
    at = *found + 4 + data.size();
    while (at + 4 <= decrypted.size()) {
        const auto kind = numberAt<quint16>(decrypted, at);
        const qsizetype length = numberAt<quint16>(decrypted, at + 2);
        if (at + 4 + length > decrypted.size())
            break;
        // Where a sheet begins is the entry's first field.
        const qsizetype plain = isPlain(kind)        ? length
                                : kind == sheetEntry ? std::min<qsizetype>(4, length)
                                                     : 0;
        key.decrypt(decrypted, at + 4 + plain, length - plain);
        at += 4 + length;
    }
    return decrypted;
}

} // namespace zepo::xls
