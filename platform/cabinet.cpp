#include "platform/cabinet.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <exception>
#include <libgcab.h>
#include <limits>
#include <optional>
#include <vector>

namespace zepo {
namespace {

/// The format counts the blocks of a folder in 16 bits.
constexpr qint64 maxContentSize = 0xFFFFLL * 32768;

/// How far the packing has got, by the bytes of the entries that the compressor has read.
struct Packing {
    const PackingProgress& progress;
    qint64 totalSize = 0;
    qint64 readSize = 0;
    int percent = -1;
    /// What a report threw, held until the archive's library has returned.
    std::exception_ptr failure;

    void read(const QString& entryName, qint64 bytes)
    {
        readSize += bytes;
        // The last block is read before it is compressed and before the archive is finished, so the bar
        // stands below its end until the archive is complete.
        const int now = int(std::min<qint64>(99, 100 * readSize / std::max<qint64>(totalSize, 1)));
        if (progress && now != percent)
            progress(entryName, percent = now);
    }
};

struct Source {
    const CabinetEntry& entry;
    Packing& packing;
};

// An entry is given to the archive's library as a file of our own, whose stream hands it the bytes in
// memory and counts them. The library reads a block, compresses it and reads the next, so the count
// follows the compression.

struct ZepoEntryStream {
    GFileInputStream parent;
    const Source* source;
    qsizetype position;
};

struct ZepoEntryStreamClass {
    GFileInputStreamClass parent;
};

G_DEFINE_TYPE(ZepoEntryStream, zepo_entry_stream, G_TYPE_FILE_INPUT_STREAM)

gssize readEntry(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error)
{
    auto& self = *reinterpret_cast<ZepoEntryStream*>(stream);
    const Source& source = *self.source;
    const QByteArray& content = source.entry.content;
    const qsizetype size = std::min<qsizetype>(qsizetype(count), content.size() - self.position);
    std::memcpy(buffer, content.constData() + self.position, size_t(size));
    self.position += size;
    try {
        source.packing.read(source.entry.name, size);
    } catch (...) {
        // An exception must not pass through the library's C code.
        source.packing.failure = std::current_exception();
        g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "");
        return -1;
    }
    return size;
}

void zepo_entry_stream_class_init(ZepoEntryStreamClass* type)
{
    G_INPUT_STREAM_CLASS(type)->read_fn = readEntry;
}

void zepo_entry_stream_init(ZepoEntryStream*) {}

struct ZepoEntryFile {
    GObject parent;
    const Source* source;
};

struct ZepoEntryFileClass {
    GObjectClass parent;
};

void zepo_entry_file_iface_init(GFileIface* iface);

G_DEFINE_TYPE_WITH_CODE(ZepoEntryFile, zepo_entry_file, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_FILE, zepo_entry_file_iface_init))

void zepo_entry_file_class_init(ZepoEntryFileClass*) {}

void zepo_entry_file_init(ZepoEntryFile*) {}

const Source& sourceOf(GFile* file)
{
    return *reinterpret_cast<ZepoEntryFile*>(file)->source;
}

GFile* entryFile(const Source& source)
{
    auto* file = static_cast<ZepoEntryFile*>(g_object_new(zepo_entry_file_get_type(), nullptr));
    file->source = &source;
    return G_FILE(file);
}

char* entryName(GFile* file)
{
    return g_strdup(sourceOf(file).entry.name.toUtf8().constData());
}

GFileInfo* queryEntry(GFile* file, const char*, GFileQueryInfoFlags, GCancellable*, GError**)
{
    const Source& source = sourceOf(file);
    GFileInfo* info = g_file_info_new();
    g_autoptr(GDateTime) now = g_date_time_new_now_local();
    g_file_info_set_name(info, source.entry.name.toUtf8().constData());
    g_file_info_set_file_type(info, G_FILE_TYPE_REGULAR);
    g_file_info_set_size(info, source.entry.content.size());
    g_file_info_set_modification_date_time(info, now);
    return info;
}

GFileInputStream* readEntryFile(GFile* file, GCancellable*, GError**)
{
    auto* stream = static_cast<ZepoEntryStream*>(g_object_new(zepo_entry_stream_get_type(), nullptr));
    stream->source = &sourceOf(file);
    stream->position = 0;
    return G_FILE_INPUT_STREAM(stream);
}

void zepo_entry_file_iface_init(GFileIface* iface)
{
    iface->dup = [](GFile* file) { return entryFile(sourceOf(file)); };
    iface->hash = [](GFile* file) { return g_direct_hash(&sourceOf(file)); };
    iface->equal = [](GFile* one, GFile* other) { return gboolean(&sourceOf(one) == &sourceOf(other)); };
    iface->is_native = [](GFile*) { return gboolean(FALSE); };
    iface->get_basename = entryName;
    iface->get_uri = entryName;
    iface->get_parse_name = entryName;
    iface->get_path = [](GFile*) { return static_cast<char*>(nullptr); };
    iface->get_parent = [](GFile*) { return static_cast<GFile*>(nullptr); };
    iface->query_info = queryEntry;
    iface->read_fn = readEntryFile;
}

/// The cabinet's library hands an extraction each entry in turn; only the one found is unpacked.
struct Search {
    GCabFile* found = nullptr;
    QByteArray extractName;
};

gboolean isWanted(GCabFile* file, gpointer data)
{
    auto& search = *static_cast<Search*>(data);
    if (file != search.found)
        return FALSE;
    if (!search.extractName.isEmpty())
        gcab_file_set_extract_name(file, search.extractName.constData());
    return TRUE;
}

[[noreturn]] void fail(const GError* error)
{
    throw CabinetError(error ? error->message : "Archiv je poškozen.");
}

void addEntry(GCabFolder* folder, const Source& source)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(GFile) content = entryFile(source);
    g_autoptr(GCabFile) file = gcab_file_new_with_file(source.entry.name.toUtf8().constData(), content);
    if (!gcab_folder_add_file(folder, file, FALSE, nullptr, &error))
        fail(error);
    // The library gives a file the archive attribute; the backups have always had none.
    gcab_file_set_attributes(file, 0);
    g_autoptr(GDateTime) now = g_date_time_new_now_local();
    gcab_file_set_date_time(file, now);
}

void save(const QString& path, GMemoryOutputStream* packed)
{
    const auto size = static_cast<qint64>(g_memory_output_stream_get_data_size(packed));
    try {
        writeFile(path, QByteArray::fromRawData(
                            static_cast<const char*>(g_memory_output_stream_get_data(packed)), size));
    } catch (const Error& error) {
        throw CabinetError(error.text(), error.number(), error.storage());
    }
}

} // namespace

void writeCabinet(const QString& path, const QList<CabinetEntry>& entries, const PackingProgress& progress)
{
    Packing packing{progress};
    std::vector<Source> sources;
    sources.reserve(size_t(entries.size()));
    for (const CabinetEntry& entry : entries) {
        packing.totalSize += entry.content.size();
        sources.push_back({entry, packing});
    }
    if (packing.totalSize > maxContentSize)
        throw CabinetError("Data jsou pro archiv příliš velká.");

    g_autoptr(GCabFolder) folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    for (const Source& source : sources)
        addEntry(folder, source);
    g_autoptr(GError) error = nullptr;
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    g_autoptr(GOutputStream) packed = g_memory_output_stream_new_resizable();
    const bool written = gcab_cabinet_add_folder(cabinet, folder, &error)
                         && gcab_cabinet_write_simple(cabinet, packed, nullptr, nullptr, nullptr, &error);
    if (packing.failure)
        std::rethrow_exception(packing.failure);
    if (!written)
        fail(error);
    save(path, G_MEMORY_OUTPUT_STREAM(packed));
    if (progress && !entries.isEmpty())
        progress(entries.back().name, 100);
}

namespace {

Storage storageOf(const GError* error)
{
    if (!error || error->domain != G_IO_ERROR)
        return Storage::None;
    switch (error->code) {
    case G_IO_ERROR_NO_SPACE:
        return Storage::Full;
    case G_IO_ERROR_PERMISSION_DENIED:
    case G_IO_ERROR_READ_ONLY:
        return Storage::ReadOnly;
    case G_IO_ERROR_NOT_FOUND:
        return Storage::CannotOpen;
    default:
        return Storage::None;
    }
}

/// The user reads what is wrong with the archive in Czech: the library's own words are English and say
/// nothing that he could act on. A failure of the disk that it is unpacked to keeps its kind, by which
/// the user is told what to do.
[[noreturn]] void failToRead(const QString& what = "Archiv je poškozen.", Storage storage = Storage::None)
{
    if (storage == Storage::Full)
        throw CabinetError("Na disku není dost místa pro rozbalení archivu.", 0, storage);
    if (storage != Storage::None)
        throw CabinetError("Archiv se nepodařilo rozbalit do pracovní složky.", 0, storage);
    throw CabinetError(what);
}

/// A cabinet's header gives its whole size: a file shorter than that was cut short, in a copy or a
/// download, and is told as such before the library finds a block missing.
void requireWhole(GFileInputStream* stream)
{
    constexpr gsize sizeAt = 8;
    guchar header[sizeAt + 4] = {};
    gsize read = 0;
    if (!g_input_stream_read_all(G_INPUT_STREAM(stream), header, sizeof header, &read, nullptr, nullptr))
        failToRead("Archiv nelze přečíst.");
    if (read < sizeof header || std::memcmp(header, "MSCF", 4) != 0)
        failToRead();
    const quint32 declared = quint32(header[sizeAt]) | quint32(header[sizeAt + 1]) << 8
                             | quint32(header[sizeAt + 2]) << 16 | quint32(header[sizeAt + 3]) << 24;
    g_autoptr(GFileInfo) info =
        g_file_input_stream_query_info(stream, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr);
    const goffset size = info ? g_file_info_get_size(info) : declared;
    if (size < goffset(declared))
        failToRead(QString("Archiv je neúplný: má %1 bajtů z %2.").arg(size).arg(declared));
    if (!g_seekable_seek(G_SEEKABLE(stream), 0, G_SEEK_SET, nullptr, nullptr))
        failToRead("Archiv nelze přečíst.");
}

/// What the data blocks of all the cabinet's folders unpack to, by their headers, or nothing when the cabinet
/// spans several volumes or its headers cannot be read. An entry that claims more is damaged, whatever room
/// the disk has: its size alone says nothing of the disk.
std::optional<quint64> unpackedSize(GFileInputStream* stream)
{
    const auto readAt = [&](goffset offset, guchar* bytes, gsize size) {
        gsize read = 0;
        return g_seekable_seek(G_SEEKABLE(stream), offset, G_SEEK_SET, nullptr, nullptr)
               && g_input_stream_read_all(G_INPUT_STREAM(stream), bytes, size, &read, nullptr, nullptr)
               && read == size;
    };
    const auto u16 = [](const guchar* at) { return quint32(at[0]) | quint32(at[1]) << 8; };
    const auto u32 = [&](const guchar* at) { return u16(at) | u16(at + 2) << 16; };
    constexpr quint32 previousVolume = 1, nextVolume = 2, reserved = 4;

    guchar header[40] = {};
    if (!readAt(0, header, 36))
        return std::nullopt;
    const quint32 folders = u16(header + 26);
    const quint32 flags = u16(header + 30);
    if (flags & (previousVolume | nextVolume))
        return std::nullopt;
    goffset folderAt = 36;
    quint32 folderReserve = 0, dataReserve = 0;
    if (flags & reserved) {
        if (!readAt(36, header + 36, 4))
            return std::nullopt;
        folderAt = 40 + u16(header + 36);
        folderReserve = header[38];
        dataReserve = header[39];
    }
    quint64 total = 0;
    for (quint32 index = 0; index < folders; ++index) {
        guchar folder[8] = {};
        if (!readAt(folderAt + goffset(index) * (8 + folderReserve), folder, sizeof folder))
            return std::nullopt;
        goffset blockAt = u32(folder);
        for (quint32 block = 0, blocks = u16(folder + 4); block < blocks; ++block) {
            guchar data[8] = {};
            if (!readAt(blockAt, data, sizeof data))
                return std::nullopt;
            total += u16(data + 6);
            blockAt += 8 + dataReserve + u16(data + 4);
        }
    }
    if (!g_seekable_seek(G_SEEKABLE(stream), 0, G_SEEK_SET, nullptr, nullptr))
        return std::nullopt;
    return total;
}

/// The first entry of that name, or null.
GCabFile* findEntry(GCabCabinet* cabinet, const QString& entryName)
{
    const QByteArray name = entryName.toUtf8();
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint index = 0; index < folders->len; ++index) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, index)));
        GCabFile* found = nullptr;
        for (GSList* file = files; file && !found; file = file->next) {
            if (name == gcab_file_get_name(GCAB_FILE(file->data)))
                found = GCAB_FILE(file->data);
        }
        g_slist_free(files);
        if (found)
            return found;
    }
    return nullptr;
}

struct Loaded {
    GCabCabinet* cabinet;
    GCabFile* entry;
};

/// The cabinet keeps the file open, to read the entry's blocks when it is unpacked.
Loaded load(const QString& path, const QString& entryName, GFileInputStream*& stream)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(GFile) file = g_file_new_for_path(QFile::encodeName(path).constData());
    stream = g_file_read(file, nullptr, &error);
    if (!stream)
        failToRead("Archiv nelze otevřít.");
    requireWhole(stream);
    const std::optional<quint64> unpacked = unpackedSize(stream);
    GCabCabinet* cabinet = gcab_cabinet_new();
    if (!gcab_cabinet_load(cabinet, G_INPUT_STREAM(stream), nullptr, &error)) {
        g_object_unref(cabinet);
        failToRead();
    }
    GCabFile* entry = findEntry(cabinet, entryName);
    if (entry && unpacked && gcab_file_get_size(entry) > *unpacked) {
        g_object_unref(cabinet);
        failToRead(QString("Soubor %1 v archivu je větší než data archivu, která se z něj dají rozbalit.")
                       .arg(entryName));
    }
    return {cabinet, entry};
}

} // namespace

bool isCabinet(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "MSCF";
}

QStringList repeatedCabinetEntryNames(const QString& path)
{
    // The header gives where the list of entries begins and how many it holds; each entry is 16 bytes
    // and its name, ended by a zero byte.
    constexpr qsizetype entriesOffsetAt = 16;
    constexpr qsizetype entryCountAt = 28;
    constexpr qsizetype entryHead = 16;
    constexpr qsizetype longestName = 256;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(entryCountAt + 2);
    if (header.size() < entryCountAt + 2 || !header.startsWith("MSCF"))
        return {};
    const auto number = [](const QByteArray& bytes, qsizetype at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(bytes[at + i]);
        return value;
    };
    const quint32 count = number(header, entryCountAt, 2);
    if (!file.seek(number(header, entriesOffsetAt, 4)))
        return {};
    const QByteArray list = file.read(qint64(count) * (entryHead + longestName + 1));
    QStringList repeated;
    QSet<QString> seen;
    qsizetype at = 0;
    for (quint32 entry = 0; entry < count; ++entry) {
        const qsizetype end = list.indexOf('\0', at + entryHead);
        if (at + entryHead > list.size() || end < 0)
            break;
        const QByteArray bytes = list.mid(at + entryHead, end - at - entryHead);
        const QString name = QString::fromUtf8(bytes);
        // A name that is not UTF-8 is in a code page that the archive does not name: its bytes are compared,
        // Latin letters folded, lest two names read as one where a character could not be read.
        const QString key =
            isUtf8(bytes) ? name.toCaseFolded() : u'\0' + QString::fromLatin1(bytes.toLower());
        if (seen.contains(key))
            repeated << name;
        else
            seen.insert(key);
        at = end + 1;
    }
    return repeated;
}

QStringList cabinetEntryNames(const QString& path)
{
    g_autoptr(GFileInputStream) stream = nullptr;
    const Loaded loaded = load(path, {}, stream);
    g_autoptr(GCabCabinet) cabinet = loaded.cabinet;
    QStringList names;
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint index = 0; index < folders->len; ++index) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, index)));
        for (GSList* file = files; file; file = file->next)
            names << QString::fromUtf8(gcab_file_get_name(GCAB_FILE(file->data)));
        g_slist_free(files);
    }
    return names;
}

std::optional<QByteArray> readCabinetEntry(const QString& path, const QString& entryName, qint64 maxSize)
{
    g_autoptr(GFileInputStream) stream = nullptr;
    const Loaded loaded = load(path, entryName, stream);
    g_autoptr(GCabCabinet) cabinet = loaded.cabinet;
    if (!loaded.entry)
        return std::nullopt;
    if (gcab_file_get_size(loaded.entry) > maxSize)
        throw CabinetEntryTooLarge(QString("Soubor %1 v archivu je nepřiměřeně velký.").arg(entryName));

    g_autoptr(GError) error = nullptr;
    Search search{loaded.entry};
    if (!gcab_cabinet_extract_simple(cabinet, nullptr, isWanted, &search, nullptr, &error))
        failToRead();
    GBytes* bytes = gcab_file_get_bytes(loaded.entry);
    if (!bytes)
        failToRead();
    gsize size = 0;
    const void* data = g_bytes_get_data(bytes, &size);
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

bool unpackCabinetEntry(const QString& path, const QString& entryName, const QString& target)
{
    g_autoptr(GFileInputStream) stream = nullptr;
    const Loaded loaded = load(path, entryName, stream);
    g_autoptr(GCabCabinet) cabinet = loaded.cabinet;
    if (!loaded.entry)
        return false;

    const QFileInfo targetFile(target);
    if (qint64(gcab_file_get_size(loaded.entry)) > roomIn(targetFile.path()))
        throw CabinetError("Na disku není dost místa pro rozbalení archivu.", 0, Storage::Full);

    g_autoptr(GError) error = nullptr;
    g_autoptr(GFile) folder = g_file_new_for_path(QFile::encodeName(targetFile.path()).constData());
    Search search{loaded.entry, QFile::encodeName(targetFile.fileName())};
    if (!gcab_cabinet_extract_simple(cabinet, folder, isWanted, &search, nullptr, &error)) {
        QFile::remove(target);
        const Storage storage = storageOf(error);
        if (storage != Storage::None)
            failToRead("Archiv je poškozen.", storage);
        // The library tells a write that the system refused by its kind for a full disk alone: over the
        // user's quota, past the largest file or on a failing disk it says what it says of damaged data. An
        // entry that reads whole is sound, and written by the program itself it tells the disk's failure.
        const std::optional<QByteArray> content =
            readCabinetEntry(path, entryName, std::numeric_limits<qint64>::max());
        try {
            writeFile(target, content.value_or(QByteArray()));
        } catch (const Error& failure) {
            QFile::remove(target);
            failToRead("Archiv je poškozen.",
                       failure.storage() == Storage::None ? Storage::InputOutput : failure.storage());
        }
    }
    return true;
}

} // namespace zepo
