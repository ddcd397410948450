#include "platform/cabinet.h"

#include "platform/files.h"

#include <QFile>

#include <libgcab.h>

namespace zepo {
namespace {

/// The format counts the blocks of a folder in 16 bits.
constexpr qint64 maxContentSize = 0xFFFFLL * 32768;

struct Packing {
    const PackingProgress& progress;
    qint64 totalSize = 0;
    qint64 packedSize = 0;
};

gboolean reportEntry(GCabFile* file, gpointer data)
{
    auto& packing = *static_cast<Packing*>(data);
    packing.packedSize += gcab_file_get_size(file);
    if (packing.progress)
        packing.progress(QString::fromUtf8(gcab_file_get_name(file)),
                         static_cast<int>(100 * packing.packedSize / std::max<qint64>(packing.totalSize, 1)));
    return TRUE;
}

struct Search {
    QByteArray name;
    GCabFile* found = nullptr;
};

gboolean isWanted(GCabFile* file, gpointer data)
{
    auto& search = *static_cast<Search*>(data);
    if (search.found || search.name != gcab_file_get_name(file))
        return FALSE;
    search.found = file;
    return TRUE;
}

[[noreturn]] void fail(const GError* error)
{
    throw CabinetError(error ? error->message : "Archiv je poškozen.");
}

void addEntry(GCabFolder* folder, const CabinetEntry& entry)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(GBytes) bytes = g_bytes_new_static(entry.content.constData(), entry.content.size());
    g_autoptr(GCabFile) file = gcab_file_new_with_bytes(entry.name.toUtf8().constData(), bytes);
    g_autoptr(GDateTime) now = g_date_time_new_now_local();
    gcab_file_set_date_time(file, now);
    if (!gcab_folder_add_file(folder, file, FALSE, nullptr, &error))
        fail(error);
}

void save(const QString& path, GMemoryOutputStream* packed)
{
    const auto size = static_cast<qint64>(g_memory_output_stream_get_data_size(packed));
    try {
        writeFile(path, QByteArray::fromRawData(
                            static_cast<const char*>(g_memory_output_stream_get_data(packed)), size));
    } catch (const Error& error) {
        throw CabinetError(error.text());
    }
}

} // namespace

void writeCabinet(const QString& path, const QList<CabinetEntry>& entries, const PackingProgress& progress)
{
    Packing packing{progress};
    g_autoptr(GCabFolder) folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    for (const CabinetEntry& entry : entries) {
        packing.totalSize += entry.content.size();
        addEntry(folder, entry);
    }
    if (packing.totalSize > maxContentSize)
        throw CabinetError("Data jsou pro archiv příliš velká.");

    g_autoptr(GError) error = nullptr;
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    g_autoptr(GOutputStream) packed = g_memory_output_stream_new_resizable();
    if (!gcab_cabinet_add_folder(cabinet, folder, &error)
        || !gcab_cabinet_write_simple(cabinet, packed, reportEntry, &packing, nullptr, &error))
        fail(error);
    save(path, G_MEMORY_OUTPUT_STREAM(packed));
}

std::optional<QByteArray> readCabinetEntry(const QString& path, const QString& entryName)
{
    g_autoptr(GError) error = nullptr;
    g_autoptr(GFile) file = g_file_new_for_path(QFile::encodeName(path).constData());
    g_autoptr(GFileInputStream) stream = g_file_read(file, nullptr, &error);
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    Search search{entryName.toUtf8()};
    if (!stream || !gcab_cabinet_load(cabinet, G_INPUT_STREAM(stream), nullptr, &error)
        || !gcab_cabinet_extract_simple(cabinet, nullptr, isWanted, &search, nullptr, &error))
        fail(error);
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
