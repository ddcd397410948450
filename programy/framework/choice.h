#pragma once

#include "platform/record.h"

#include <QStringList>

namespace zepo {

/// One answer of a drop-down list or a group of options: what is stored and what is read.
struct Choice {
    Value value;
    QString text;

    bool operator==(const Choice&) const = default;
};

using Choices = std::vector<Choice>;

/// The texts with the values 1, 2, 3…
Choices numbered(const QStringList& texts);
/// The texts as their own values.
Choices verbatim(const QStringList& texts);
Choices choicesOf(const Records& records, const AnyField& value, const Field<QString>& text);
/// With an empty choice in front.
Choices withEmpty(Choices choices);
/// -1 when no choice has the value. All empty values are the same.
int indexOfChoice(const Choices& choices, const Value& value);

} // namespace zepo
