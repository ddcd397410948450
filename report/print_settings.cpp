/*
 * Reads the print dialog's choices from the program's settings and writes them back. Both
 * directions build their keys with nameOf and must use the same names, or a choice would be stored
 * and not found again. Reading accepts a number only within its bounds, so a damaged entry cannot
 * reach the dialog.
 */
#include "report/print_settings.h"

#include "platform/settings.h"
#include "report/file_output.h"

namespace zepo {

namespace {

QString nameOf(const char* key)
{
    return QString("_Tisk/") + key;
}

} // namespace

PrintSettings gettisk(const Settings& oreg)
{
    const auto text = [&](const char* key) { return oreg.regvalue(nameOf(key)); };
    // Assigns only on success, which leaves the initial value of the struct for a missing entry, a
    // text or a number out of bounds. A stored "12" for Kopii is above 10, so one copy remains.
    const auto read = [&]<typename T>(const char* key, T& value, int lowest, int highest) {
        bool isNumber = false;
        const int stored = text(key).toInt(&isNumber);
        if (isNumber && stored >= lowest && stored <= highest)
            value = T(stored);
    };

    PrintSettings settings{.tiskarna = text("Tiskarna"), .filename = text("FileName")};
    if (imageFormats.contains(text("Format")))
        settings.format = text("Format");
    read("Vystup", settings.vystup, PrintSettings::Printer, PrintSettings::Pdf);
    read("Kopii", settings.kopii, 1, 10);
    read("Cernobile", settings.cernobile, 0, 1);
    read("Moznosti", settings.moznosti, 0, 1);
    read("Zobrazit", settings.zobrazit, 0, 1);
    // The bounds keep the number convertible to a PdfKind when a file is written.
    read("Postscript", settings.postscript, 1, 2);
    read("ZoomLevel", settings.zoomlevel, 0, 999);
    return settings;
}

void settisk(Settings& oreg, const PrintSettings& settings)
{
    oreg.regvalue(nameOf("Tiskarna"), settings.tiskarna);
    oreg.regvalue(nameOf("Format"), settings.format);
    oreg.regvalue(nameOf("FileName"), settings.filename);
    // The first pair spells out its type, and the braced ones after it follow it. The flags become
    // 0 or 1, which are the bounds that gettisk accepts for them.
    for (const auto& [key, number] : {std::pair<const char*, int>("Vystup", settings.vystup),
                                      {"Kopii", settings.kopii},
                                      {"Cernobile", settings.cernobile},
                                      {"Moznosti", settings.moznosti},
                                      {"Zobrazit", settings.zobrazit},
                                      {"Postscript", settings.postscript},
                                      {"ZoomLevel", settings.zoomlevel}})
        oreg.regvalue(nameOf(key), QString::number(number));
}

} // namespace zepo
