#include "platform/cabinet.h"

#include "platform/files.h"

#include <QFile>

#include <cstring>
#include <exception>
#include <libgcab.h>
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

struct Search {
    QByteArray name;
    qint64 largest;
    GCabFile* found = nullptr;
    bool tooLarge = false;
};

gboolean isWanted(GCabFile* file, gpointer data)
{
    auto& search = *static_cast<Search*>(data);
    if (search.found || search.tooLarge || search.name != gcab_file_get_name(file))
        return FALSE;
    search.tooLarge = qint64(gcab_file_get_size(file)) > search.largest;
    search.found = search.tooLarge ? nullptr : file;
    return !search.tooLarge;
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

std::optional<QByteArray> readCabinetEntry(const QString& path, const QString& entryName, qint64 largest)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(GFile) file = g_file_new_for_path(QFile::encodeName(path).constData());
    g_autoptr(GFileInputStream) stream = g_file_read(file, nullptr, &error);
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    Search search{entryName.toUtf8(), largest};
    if (!stream || !gcab_cabinet_load(cabinet, G_INPUT_STREAM(stream), nullptr, &error)
        || !gcab_cabinet_extract_simple(cabinet, nullptr, isWanted, &search, nullptr, &error))
        fail(error);
    if (search.tooLarge)
        throw CabinetEntryTooLarge(
            QString("Položka archivu %1 je větší než %L2 bajtů.").arg(entryName).arg(largest));
    if (!search.found)
        return std::nullopt;

    GBytes* bytes = gcab_file_get_bytes(search.found);
    if (!bytes)
        fail(nullptr);
    gsize size = 0;
    const void* data = g_bytes_get_data(bytes, &size);
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace zepo
