#pragma once

#include "programy/framework/record_editor.h"

namespace zepo {

/// The editor of a code list whose entries are `kod`, `nazev` and `uzavreno`.
class NamedCodeEditor : public RecordEditor {
public:
    NamedCodeEditor(const Opening& opening, const Table* table, const QString& caption, int helpId,
                    int longestName);

private:
    bool check() override;
};

} // namespace zepo
