#pragma once

#include "programy/documents/document.h"

namespace zepo {

/// What a template gives to a new record, and in which of its general columns it keeps each field.
class TemplateFields {
public:
    struct Pair {
        AnyField own;
        AnyField kept;
    };

    TemplateFields(std::initializer_list<Pair> pairs) : m_pairs(pairs) {}

    /// The column in which this document has the field, so that one form can edit a record and its template.
    template <typename T>
    Field<T> in(const Document& document, const Field<T>& field) const
    {
        for (const Pair& pair : m_pairs) {
            if (document.isTemplate() && pair.own == field)
                return Field<T>(pair.kept.view());
        }
        return field;
    }

    /// Takes the fields from the head of a template, or from another record of the same table.
    void fill(Record& record, const Record& source) const
    {
        const bool isTemplate = source.table() == &t::sablony_m;
        for (const Pair& pair : m_pairs)
            record.setValue(pair.own, source.value(isTemplate ? pair.kept : pair.own));
    }

private:
    std::vector<Pair> m_pairs;
};

} // namespace zepo
