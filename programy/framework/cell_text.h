#pragma once

#include "programy/framework/grid_column.h"
#include "programy/framework/input_format.h"

class QKeyEvent;
class QLineEdit;

// Between a cell's value and the text that the user types into it.

namespace zepo {

/// Whether the key writes a character.
bool typesText(const QKeyEvent& event);

InputFormat inputFormatOf(const ColumnTraits& column, const Record& row);
/// The value as it is offered for correcting.
QString editText(const ColumnTraits& column, const Record& row);
/// Makes the box take only what the format allows.
void prepareEditor(QLineEdit& editor, const ColumnTraits& column, const InputFormat& format);
/// The choice whose value or text this is, else the first whose text begins so. Letter case does not matter.
std::optional<Value> matchChoice(const Choices& choices, const QString& text);

} // namespace zepo
