#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QSplitter;

// Where the user left a form's window and its split line, kept between runs.

namespace zepo {

class Settings;

/// The group of the settings that holds them all, for `registerdelete`.
inline constexpr char placementGroup[] = "forms";

std::optional<QRect> getform(const Settings& oreg, const QString& form);
void setform(Settings& oreg, const QString& form, const QRect& window);

/// Gives the lower part its stored height, which it then keeps when the form is resized.
void getline(const Settings& oreg, const QString& form, QSplitter& splitter);
void setline(Settings& oreg, const QString& form, const QSplitter& splitter);

} // namespace zepo
