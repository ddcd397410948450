#pragma once

#include "platform/table.h"

namespace zepo {

/// How a value is shown in a box and what may be typed there.
struct InputFormat {
    FieldType type = FieldType::Text;
    /// See platform/picture.h. Of a text only what fills the places is stored; a number's sets its digits.
    QString picture;
    /// Of a text; 0 is no limit.
    int maxLength = 0;
    bool upperCase = false;

    /// What suits the column, or the type alone when it is null.
    static InputFormat of(FieldType type, const Column* column);

    QString shown(const Value& value) const;
    /// What the box holds after an edit that would give `text`; nothing when the edit is refused.
    std::optional<QString> edited(const QString& text) const;
    /// Nothing when the text is no value of the type. A date without a year falls in `year`.
    std::optional<Value> parsed(const QString& text, int year) const;
    /// Whether a code, a number with a picture or a date has no room left. Free text is never full.
    bool isFull(const QString& text) const;
    /// The width to show, in characters.
    int characters() const;
    bool isNumber() const { return type == FieldType::Integer || type == FieldType::Decimal; }
};

} // namespace zepo
