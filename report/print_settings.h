#pragma once

#include <QString>

namespace zepo {

class Settings;

/// The choices of the print dialog, kept between its uses.
struct PrintSettings {
    enum Vystup { Printer = 1, Image, Pdf };

    int vystup = Printer;
    /// The printer's display name.
    QString tiskarna;
    int kopii = 1;
    bool cernobile = false;
    /// The system's print dialog comes first.
    bool moznosti = false;
    QString format = "TIF";
    /// The folder of image and PDF output, with a closing slash.
    QString filename;
    bool zobrazit = true;
    /// A `PdfKind`.
    int postscript = 1;
    /// See `Retropreview`.
    int zoomlevel = 5;
};

/// What was never stored, or makes no sense, has its initial value.
PrintSettings gettisk(const Settings& oreg);
void settisk(Settings& oreg, const PrintSettings& settings);

} // namespace zepo
