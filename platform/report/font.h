#pragma once

#include <QString>
#include <QStringList>

class QFont;

namespace zepo::report {

/// A printed font. It measures in points, without hinting or kerning, so that a text is equally wide on
/// the screen, on paper and in a PDF.
struct Font {
    QString face = "Liberation Sans";
    double size = 9;
    bool bold = false;
    bool italic = false;

    [[nodiscard]] double lineHeight() const { return size * 1.25; }
    /// From the top of a line to its baseline.
    [[nodiscard]] double ascent() const { return size * 0.97; }
    [[nodiscard]] double width(QStringView text) const;
    /// The lines of the text, broken at blanks, and inside a word only where it fills a line alone.
    [[nodiscard]] QStringList wrap(const QString& text, double available) const;

    /// The face at a large fixed size; draw it under `drawingScale()`.
    [[nodiscard]] QFont drawingFont() const;
    [[nodiscard]] double drawingScale() const;

    /// The installed TrueType file of the face and style, or empty.
    [[nodiscard]] QString file() const;
};

} // namespace zepo::report
