/*
 * Builds the bytes of an encryptable BIFF workbook from a spec. Small writers append little-endian
 * numbers to byte arrays, and `record` puts a type and a length before them, so that cells,
 * formulas and sheet parts are all joined by plain concatenation. `xlsBook` lays out the globals,
 * then each sheet's part, and writes each part's place back into the globals once it is known.
 * Encryption follows when the whole stream stands, since its keys depend on a byte's place, and
 * `compoundFile` wraps the result last.
 */
#include "tests/support/xls_book.h"

#include "platform/xls_encryption.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <map>

namespace zepo::xlsbook {
namespace {

constexpr int sectorSize = 512;
constexpr quint32 endOfChain = 0xFFFFFFFE, freeSector = 0xFFFFFFFF, tableSector = 0xFFFFFFFD;

// The type of the argument alone decides how many bytes are written, which is why callers cast
// each number: a bare int would take four bytes where the format has two.
template <typename T>
void put(QByteArray& bytes, T number)
{
    char little[sizeof(T)];
    qToLittleEndian(number, little);
    bytes.append(little, sizeof little);
}

// Overwrites bytes that are already there and never grows the array, so the place and the width of
// T must lie within it.
template <typename T>
void putAt(QByteArray& bytes, qsizetype at, T number)
{
    qToLittleEndian(number, bytes.data() + at);
}

/// Row, column and format, as every cell's record begins.
QByteArray cellHead(int row, int column, quint16 format)
{
    QByteArray data;
    // Callers count from 1 and the file from 0: row 65536 is written as 65535, the last that 16
    // bits hold, and a row after it would wrap to 0.
    put(data, quint16(row - 1));
    put(data, quint16(column - 1));
    put(data, format);
    return data;
}

/// The characters with their flags: one byte each where every one is among the first 256 of Unicode.
QByteArray characters(const QString& text)
{
    // One letter past 0xFF makes the whole text wide: "Řada" takes 1 + 8 bytes, "Rada" 1 + 4. An
    // empty text still gives its byte of flags, which callers read without a check.
    const bool wide = std::ranges::any_of(text, [](QChar letter) { return letter.unicode() > 0xFF; });
    QByteArray bytes(1, wide ? '\1' : '\0');
    for (const QChar letter : text) {
        if (wide)
            put(bytes, quint16(letter.unicode()));
        else
            bytes += char(letter.unicode());
    }
    return bytes;
}

QByteArray longText(const QString& text)
{
    QByteArray bytes;
    // The count is of UTF-16 units, not of bytes, so it is the same for wide and narrow text;
    // 65535 is the most it can hold.
    put(bytes, quint16(text.size()));
    return bytes + characters(text);
}

// Opens a part of the stream, which `end` must close. The kind tells the globals (0x0005), a
// worksheet (0x0010) and a chart (0x0020) apart.
QByteArray beginning(quint16 kind, quint16 version = 0x0600)
{
    QByteArray data;
    put(data, version);
    put(data, kind);
    put(data, quint16(0x0DBB));
    put(data, quint16(0x07CC));
    put(data, quint32(0));
    put(data, quint32(6));
    return record(0x0809, data);
}

QByteArray end()
{
    return record(0x000A, {});
}

QByteArray cellFormat(quint16 numberFormat)
{
    QByteArray data;
    put(data, quint16(0));
    put(data, numberFormat);
    data.append(16, '\0');
    return record(0x00E0, data);
}

QByteArray window(int selected)
{
    QByteArray data;
    for (const quint16 value : {0, 0, 20000, 10000, 0x38})
        put(data, value);
    put(data, quint16(selected));
    put(data, quint16(0));
    put(data, quint16(1));
    put(data, quint16(600));
    return record(0x003D, data);
}

/// A shared text: its count and flags, then the counts of its runs of formatting and of the bytes about its
/// letters where it has them, and its characters; and those runs and bytes, which follow the characters.
std::pair<QByteArray, QByteArray> sharedText(const QString& text, bool formatted)
{
    QByteArray head;
    put(head, quint16(text.size()));
    const QByteArray letters = characters(text);
    // The flags of formatting join the one of width in the same byte: a wide formatted text has
    // 0x01 | 0x0C = 0x0D. The counts of the runs and of the bytes must then follow in that order,
    // before the characters.
    head += char(letters[0] | (formatted ? 0x0C : 0));
    if (!formatted)
        return {head + letters.mid(1), {}};
    // Two runs, each of the character it begins at and its font, and 12 bytes about the letters.
    put(head, quint16(2));
    put(head, quint32(12));
    QByteArray after;
    // The first run begins at character 0 with font 5, the second at character 1 with font 6; with
    // the 12 bytes below, 20 bytes follow the characters.
    for (const quint16 value : {0, 5, 1, 6})
        put(after, value);
    after.append(12, '\xAB');
    return {head + letters.mid(1), after};
}

QByteArray sharedTexts(const XlsBookSpec& spec)
{
    // A count given in the spec, even 0, writes the record though there are no texts, so a book
    // can claim texts that it lacks.
    if (spec.sharedTexts.isEmpty() && spec.sharedCount < 0)
        return {};
    QByteArray first;
    put(first, quint32(spec.sharedTexts.size()));
    // Only this second count follows `sharedCount`; the first stays the true number of texts.
    put(first, quint32(spec.sharedCount < 0 ? spec.sharedTexts.size() : spec.sharedCount));
    QByteArray rest;
    for (int index = 0; index < spec.sharedTexts.size(); ++index) {
        const QString& text = spec.sharedTexts[index];
        const auto [body, after] = sharedText(text, spec.formattedTexts);
        if (spec.sharedSplitAt <= 0 || index < spec.sharedSplitAt) {
            first += body + after;
        } else if (index == spec.sharedSplitAt && spec.splitInText) {
            // The characters go on in the next record, which begins with their flags again.
            const QByteArray head = sharedText(text.left(text.size() / 2), spec.formattedTexts).first;
            // The count of the whole text is kept, and the flags and characters come from its
            // first half: "abcde" gives the count 5 and "ab" here, and "cde" after new flags in
            // the next record. Each half chooses its own width, so a narrow half may go on in a
            // wide one.
            first += body.left(2) + head.mid(2);
            rest += characters(text.mid(text.size() / 2)) + after;
        } else if (index == spec.sharedSplitAt && spec.splitInRuns) {
            // What follows the characters goes on without flags.
            first += body + after.left(after.size() / 2);
            // The 20 bytes of a formatted text are cut at 10, past both runs and two bytes into
            // the rest. An unformatted text has nothing here, so the split falls between two
            // texts.
            rest += after.mid(after.size() / 2);
        } else {
            rest += body + after;
        }
    }
    QByteArray records = record(0x00FC, first);
    if (spec.emptyContinuation)
        records += record(0x003C, {});
    // With `splitInText` the rest begins with the flags of the second half, so its first byte is
    // those flags. The record after this one repeats them before the characters.
    if (spec.flagsAlone && spec.splitInText && !rest.isEmpty())
        records += record(0x003C, rest.left(1));
    if (!rest.isEmpty())
        records += record(0x003C, rest);
    return records;
}

/// A compound file of the one stream, in the sectors after the tables and the directory.
QByteArray compoundFile(QByteArray stream, const QString& name, bool shortLastSector, quint32 smallTableCount,
                        int sectorsPast)
{
    // A stream shorter than 4096 bytes would go into the small sectors; zeros after the records fill it.
    constexpr int smallest = 4096 + 100;
    // The 100 bytes past 4096 leave a short book's ninth sector partly filled: 4196 = 8 * 512 +
    // 100. `shortLastSector` thus has something to leave out there.
    if (stream.size() < smallest)
        stream.append(smallest - stream.size(), '\0');
    // The stream's size, and the sectors of its chain, which may run on past it.
    const qsizetype size = stream.size();
    // The size must be taken before this line: the directory gives the stream's size without these
    // sectors, while the table chains them too.
    stream.append(qsizetype(sectorsPast) * sectorSize, '\0');
    const int streamSectors = int((stream.size() + sectorSize - 1) / sectorSize);
    // Each sector of the table gives 128 sectors, itself among them.
    int tableSectors = 1;
    // The table must cover itself, the directory's sector and the stream. With 126 stream sectors
    // 1 + 1 + 126 = 128 still fits in one; a 127th needs a second table sector, which then counts
    // as well.
    while (tableSectors * 128 < tableSectors + 1 + streamSectors)
        ++tableSectors;
    const int directory = tableSectors, first = tableSectors + 1, count = first + streamSectors;

    // The header fills exactly one sector, 76 bytes and 109 numbers of 4 bytes, and sector 0
    // begins right after it.
    QByteArray header;
    header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    for (const quint16 value : {0x003E, 3, 0xFFFE, 9, 6})
        put(header, value);
    header.append(10, '\0');
    put(header, quint32(tableSectors));
    put(header, quint32(directory));
    put(header, quint32(0));
    put(header, quint32(4096));
    put(header, endOfChain);
    // The count is written as the spec gives it, while the chain beside it is empty in any case.
    put(header, smallTableCount);
    put(header, endOfChain);
    put(header, quint32(0));
    // The header has room for 109 sectors of the table, which limits the file to 109 * 128
    // sectors, about 7 MB.
    for (int index = 0; index < 109; ++index)
        put(header, index < tableSectors ? quint32(index) : freeSector);

    QByteArray table;
    // A shortest book of nine stream sectors has the table in 0, the directory in 1 and the stream
    // in 2 to 10: 2 to 9 each name the next, 10 ends the chain, and 11 to 127 are free.
    for (int sector = 0; sector < tableSectors * 128; ++sector) {
        if (sector < tableSectors)
            put(table, tableSector);
        else if (sector == directory || sector == count - 1)
            put(table, endOfChain);
        else if (sector < count)
            put(table, quint32(sector + 1));
        else
            put(table, freeSector);
    }

    // Four entries of 128 bytes fill the directory's one sector; the last two stay zero.
    QByteArray entries(4 * 128, '\0');
    const auto entry = [&](int index, const QString& entryName, quint8 type, quint32 child, quint32 start,
                           quint32 size) {
        const qsizetype at = index * 128;
        for (int letter = 0; letter < entryName.size(); ++letter)
            putAt(entries, at + letter * 2, quint16(entryName[letter].unicode()));
        // The length is in bytes and counts a closing zero: "Workbook" gives (8 + 1) * 2 = 18. The
        // name has 64 bytes before this field, so it may have 31 letters at most.
        putAt(entries, at + 64, quint16((entryName.size() + 1) * 2));
        entries[at + 66] = char(type);
        entries[at + 67] = 1;
        // The value of a free sector also means "no entry" here: neither entry has a neighbour,
        // and the stream is reached as the child of the root.
        putAt(entries, at + 68, freeSector);
        putAt(entries, at + 72, freeSector);
        putAt(entries, at + 76, child);
        putAt(entries, at + 116, start);
        putAt(entries, at + 120, size);
    };
    entry(0, "Root Entry", 5, 1, endOfChain, 0);
    entry(1, name, 2, freeSector, quint32(first), quint32(size));

    QByteArray file = header + table + entries + stream;
    if (!shortLastSector)
        file.append(streamSectors * sectorSize - stream.size(), '\0');
    return file;
}

} // namespace

// The length has 16 bits, so content past 65535 bytes would give a wrong one and everything after
// it would be misread. Longer content must be split by the caller, as `formulaText` does.
QByteArray record(quint16 type, const QByteArray& data)
{
    QByteArray bytes;
    put(bytes, type);
    put(bytes, quint16(data.size()));
    return bytes + data;
}

QByteArray number(int row, int column, double value, quint16 format)
{
    QByteArray data = cellHead(row, column, format);
    put(data, value);
    return record(0x0203, data);
}

QByteArray shortNumber(int row, int column, qint32 whole, quint16 format)
{
    QByteArray data = cellHead(row, column, format);
    // 5 becomes 5 * 4 + 2 = 22, and -1 becomes 0xFFFFFFFE. Two bits are lost to the flags, so the
    // number must lie from -536870912 to 536870911.
    put(data, quint32(whole << 2 | 2));
    return record(0x027E, data);
}

QByteArray text(int row, int column, const QString& text, quint16 format)
{
    return record(0x0204, cellHead(row, column, format) + longText(text));
}

QByteArray sharedText(int row, int column, quint32 index, quint16 format)
{
    QByteArray data = cellHead(row, column, format);
    // The index is not compared with the book's texts, so a cell may point past them.
    put(data, index);
    return record(0x00FD, data);
}

QByteArray logical(int row, int column, bool value)
{
    QByteArray data = cellHead(row, column, 0);
    data += char(value ? 1 : 0);
    data += '\0';
    return record(0x0205, data);
}

QByteArray error(int row, int column, quint8 code)
{
    QByteArray data = cellHead(row, column, 0);
    data += char(code);
    // Logical values and errors share one type of record; this last byte, 1 here and 0 in
    // `logical`, tells them apart.
    data += '\1';
    return record(0x0205, data);
}

QByteArray blank(int row, int column, quint16 format)
{
    return record(0x0201, cellHead(row, column, format));
}

QByteArray emptyCells(int row, int firstColumn, int lastColumn, quint16 format)
{
    QByteArray data;
    put(data, quint16(row - 1));
    put(data, quint16(firstColumn - 1));
    // No count of the formats is written, so a reader derives it from the record's length: columns
    // 2 to 4 give 1, three formats and 3, in 12 bytes.
    for (int column = firstColumn; column <= lastColumn; ++column)
        put(data, format);
    put(data, quint16(lastColumn - 1));
    return record(0x00BE, data);
}

namespace {

/// A formula of the result's eight bytes, without the formula's own tokens.
QByteArray formulaOf(int row, int column, const QByteArray& result, quint16 format)
{
    // The result must be exactly eight bytes, since the fields after it are found by their place.
    QByteArray data = cellHead(row, column, format) + result;
    put(data, quint16(0));
    put(data, quint32(0));
    put(data, quint16(0));
    return record(0x0006, data);
}

} // namespace

QByteArray formula(int row, int column, double result, quint16 format)
{
    QByteArray bytes;
    put(bytes, result);
    return formulaOf(row, column, bytes, format);
}

QByteArray formulaOfKind(int row, int column, quint8 kind, quint8 value)
{
    QByteArray result(8, '\0');
    result[0] = char(kind);
    result[2] = char(value);
    // The two highest bytes set to 0xFF would make the result a NaN if read as a double, which
    // marks it as no number. Kind 2 with value 7 gives 02 00 07 00 00 00 FF FF.
    result[6] = result[7] = '\xFF';
    return formulaOf(row, column, result, 0);
}

QByteArray formulaText(const QString& text)
{
    // A record holds 8224 bytes at most, and a character lies whole in one: those that do not fit go on in
    // the records after it, each beginning with the flags again.
    constexpr qsizetype longest = 8224;
    const QByteArray whole = longText(text);
    const QByteArray flags = whole.mid(2, 1);
    const qsizetype width = flags == "\1" ? 2 : 1;
    // Both lengths are rounded down to whole characters. Wide text has 8223 bytes in the first
    // record and 8222 after the flags in each later one: 5000 wide letters split into 4110 and
    // 890. Narrow text fills 8224 and 8223.
    const qsizetype first = 3 + (longest - 3) / width * width, each = (longest - 1) / width * width;
    QByteArray records = record(0x0207, whole.left(first));
    for (qsizetype at = first; at < whole.size(); at += each)
        records += record(0x003C, flags + whole.mid(at, each));
    return records;
}

QByteArray merged(int top, int left, int bottom, int right)
{
    QByteArray data;
    put(data, quint16(1));
    // The file wants both rows before both columns, unlike the order of the parameters.
    for (const int number : {top, bottom, left, right})
        put(data, quint16(number - 1));
    return record(0x00E5, data);
}

QByteArray dimension(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    QByteArray data;
    // The first row and column are counted from 0 but the last ones are written as the place after
    // them, so only the first are reduced: rows 1 to 65536 become 0 and 65536, which needs 32
    // bits.
    put(data, quint32(firstRow - 1));
    put(data, quint32(lastRow));
    put(data, quint16(firstColumn - 1));
    put(data, quint16(lastColumn));
    put(data, quint16(0));
    return record(0x0200, data);
}

QByteArray embeddedChart()
{
    // A chart's records, among them types that a sheet uses for cells: a chart gives none.
    QByteArray data(14, '\0');
    // The part has its own beginning and end inside the sheet's, so a reader must follow the
    // nesting: the first end closes the chart, not the sheet.
    return beginning(0x0020) + record(0x0203, data) + record(0x1002, QByteArray(16, '\0')) + end();
}

QByteArray ofKind(quint16 type, const QByteArray& record)
{
    QByteArray bytes = record;
    // Only the type changes; the length stays right as the content is the same. The record must
    // already have its two bytes of type.
    putAt(bytes, 0, type);
    return bytes;
}

QByteArray cachedValues()
{
    // The labels and the values of two series, each at A1 and on: as a chart writes them, one after another.
    QByteArray records = record(0x1002, QByteArray(16, '\0'));
    for (int series = 0; series < 2; ++series) {
        records += text(1, 1, QString("Řada %1").arg(series + 1));
        // The values are 0, 1, 2 and then 10, 11, 12 in the same A1 to A3, so a reader that took
        // them for cells would see the second series over the first.
        for (int point = 0; point < 3; ++point)
            records += number(point + 1, 1, series * 10 + point);
    }
    return records;
}

namespace {

QByteArray hashOf(QCryptographicHash::Algorithm algorithm, const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, algorithm);
}

// Adds neither a count nor a closing zero: the password is hashed without them, and `filePass`
// adds the zero where a name needs one.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text)
        put(bytes, quint16(character.unicode()));
    return bytes;
}

// Both are fixed, so the same spec gives the same bytes each time. `filePass` relies on each being
// 16 bytes long.
const QByteArray salt = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QByteArray verifier = QByteArray::fromHex("00112233445566778899aabbccddeeff");

/// The key of RC4 for a block of 1024 bytes of the stream.
QByteArray keyOf(const XlsBookSpec& spec, quint32 block)
{
    QByteArray number;
    put(number, block);
    if (spec.encryption == XlsEncryption::Rc4) {
        // Five bytes of the password's hash and the 16 of the salt, repeated 16 times, make 336
        // bytes. Five bytes of their hash with the block's four then give the key of 16 bytes.
        const QByteArray password = hashOf(QCryptographicHash::Md5, utf16(spec.password)).left(5);
        QByteArray salted;
        for (int round = 0; round < 16; ++round)
            salted += password + salt;
        return hashOf(QCryptographicHash::Md5, hashOf(QCryptographicHash::Md5, salted).left(5) + number);
    }
    const QByteArray key = hashOf(QCryptographicHash::Sha1,
                                  hashOf(QCryptographicHash::Sha1, salt + utf16(spec.password)) + number)
                               .left(spec.keyBits / 8);
    // A key of 40 bits is 5 bytes of the hash, filled with zeros to 16; the zeros are part of the
    // key and change what RC4 gives. Other lengths are used as cut, 128 bits being 16 bytes.
    return spec.keyBits == 40 ? key + QByteArray(11, '\0') : key;
}

/// The record of encryption, with the verifier and its hash encrypted by the key of the first block.
QByteArray filePass(const XlsBookSpec& spec)
{
    QByteArray data;
    if (spec.encryption == XlsEncryption::Xor) {
        put(data, quint16(0));
        put(data, quint16(0x1234));
        put(data, quint16(0x5678));
        return record(0x002F, data);
    }
    const bool md5 = spec.encryption == XlsEncryption::Rc4;
    QByteArray secret = verifier + hashOf(md5 ? QCryptographicHash::Md5 : QCryptographicHash::Sha1, verifier);
    // The verifier and its hash are encrypted in one run, so the hash takes up the key stream at
    // byte 16; starting anew for it would give other bytes.
    xls::Rc4(keyOf(spec, 0)).apply(secret.data(), secret.size());
    put(data, quint16(1));
    if (md5) {
        put(data, quint16(1));
        put(data, quint16(1));
        return record(0x002F, data + salt + secret);
    }
    QByteArray header;
    put(header, quint32(0x04)); // by CryptoAPI
    put(header, quint32(0));
    put(header, quint32(0x6801)); // RC4
    put(header, quint32(0x8004)); // SHA-1
    // The format writes a key of 40 bits as 0.
    put(header, quint32(spec.keyBits == 40 ? 0 : spec.keyBits));
    put(header, quint32(1));
    put(header, quint32(0));
    put(header, quint32(0));
    header += utf16("Microsoft Base Cryptographic Provider v1.0") + QByteArray(2, '\0');
    put(data, quint16(4));
    put(data, quint16(2));
    put(data, quint32(0x04));
    put(data, quint32(header.size()));
    data += header;
    put(data, quint32(16));
    data += salt + secret.left(16);
    put(data, quint32(20));
    // The secret is 16 bytes of verifier and 20 of SHA-1, so what is left after the first 16
    // matches the length just written.
    return record(0x002F, data + secret.mid(16));
}

/// The stream with every record's content after the record of encryption encrypted, but for the beginnings of
/// the parts, which the format leaves plain, and where each sheet begins.
QByteArray encrypted(QByteArray stream, const XlsBookSpec& spec)
{
    std::map<quint32, QByteArray> keyStreams;
    // The key byte depends on the place in the whole stream alone, and bytes left plain use up
    // theirs too: place 2500 takes byte 452 of block 2. Encrypting zeros gives the key stream
    // itself, kept for each block.
    const auto keyByteAt = [&](qsizetype place) {
        const auto block = quint32(place / 1024);
        auto& bytes = keyStreams[block];
        if (bytes.isEmpty()) {
            bytes = QByteArray(1024, '\0');
            xls::Rc4(keyOf(spec, block)).apply(bytes.data(), bytes.size());
        }
        return bytes[place % 1024];
    };
    bool past = false;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const auto type = qFromLittleEndian<quint16>(stream.data() + at);
        const qsizetype length = qFromLittleEndian<quint16>(stream.data() + at + 2);
        // The place of a sheet's part is the first 4 bytes of its entry; its flags and name after
        // them are encrypted. Headers stay plain everywhere, so this walk can read each type and
        // length.
        const qsizetype plain = type == 0x0809 || type == 0x002F ? length : type == 0x0085 ? 4 : 0;
        if (past) {
            for (qsizetype place = at + 4 + plain; place < at + 4 + length; ++place)
                stream[place] = char(stream[place] ^ keyByteAt(place));
        }
        // Set only after the record itself is passed, so that encryption starts with the next one.
        past = past || type == 0x002F;
        at += 4 + length;
    }
    return stream;
}

} // namespace

QByteArray xlsBook(const XlsBookSpec& spec)
{
    // The record of encryption comes straight after the beginning, because everything before it
    // stays plain.
    QByteArray globals = beginning(0x0005, spec.version)
                         + (spec.encryption == XlsEncryption::None ? QByteArray() : filePass(spec))
                         + record(0x0042, QByteArray::fromHex("b004")) + window(spec.selected);
    if (spec.from1904)
        globals += record(0x0022, QByteArray::fromHex("0100"));
    for (const auto& [number, code] : spec.formatCodes) {
        QByteArray data;
        put(data, number);
        globals += record(0x041E, data + longText(code));
    }
    for (const quint16 format : spec.cellFormats)
        globals += cellFormat(format);
    globals += spec.globals;
    // The entries of the sheets name where their parts begin, which is known once the globals are whole.
    std::vector<qsizetype> entries;
    for (const XlsSheet& sheet : spec.sheets) {
        // The 4 skips the type and length of the entry's record, so this is where its four zero
        // bytes will lie.
        entries.push_back(globals.size() + 4);
        QByteArray data;
        put(data, quint32(0));
        data += char(sheet.hidden ? 1 : 0);
        data += char(sheet.chart ? 2 : 0);
        // One byte counts the name's letters, without the flags that `characters` puts before
        // them.
        data += char(sheet.name.size());
        globals += record(0x0085, data + characters(sheet.name));
    }
    globals += sharedTexts(spec) + end();

    QByteArray stream = globals;
    for (std::size_t index = 0; index < spec.sheets.size(); ++index) {
        // The stream's size before the part is added is where the part begins. Encryption changes
        // no length, so the place stays true.
        putAt(stream, entries[index], quint32(stream.size()));
        const XlsSheet& sheet = spec.sheets[index];
        stream += beginning(sheet.chart ? 0x0020 : 0x0010)
                  + (sheet.wholeRange && !sheet.chart ? dimension(1, 65536, 1, 256) : QByteArray())
                  + sheet.records + end();
    }
    // A book of the XOR kind keeps its records plain, though it has the record of encryption.
    if (spec.encryption == XlsEncryption::Rc4 || spec.encryption == XlsEncryption::CryptoApiRc4)
        stream = encrypted(stream, spec);
    return compoundFile(stream, spec.streamName, spec.shortLastSector, spec.smallTableCount,
                        spec.sectorsPast);
}

QByteArray xlsBookOf(const QByteArray& records)
{
    // The other fields keep their defaults, so the records come after a range of all rows and
    // columns.
    return xlsBook({.sheets = {{.name = "List1", .records = records}}});
}

} // namespace zepo::xlsbook
