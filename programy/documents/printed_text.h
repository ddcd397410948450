#pragma once

#include <QString>

namespace zepo {

/// Tidies a text that is printed above or below a document's rows: breaks it into lines of at most
/// `width` characters, drops blank lines at its ends and makes one of several in a row.
QString redukcememo(const QString& text, int width = 72);

} // namespace zepo
