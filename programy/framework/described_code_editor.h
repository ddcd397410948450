#pragma once

#include "programy/framework/record_editor.h"

namespace zepo {

/// What the editors of code lists whose entries are a `kod` and its `popis` differ in.
struct DescribedCode {
    const Table* table = nullptr;
    QString caption;
    int helpId = 0;
    /// Empty for none.
    QString codeTip;
    QString title = "Popis";
    QString titleTip;
    /// Whether the refusal of a code that another entry has names the code in its footer.
    bool namesTakenCode = false;
};

/// The editor of a code list whose entries are `kod` and `popis`, with `uzavreno` where the table has it.
/// Both are required and the code is unique.
class DescribedCodeEditor : public RecordEditor {
public:
    DescribedCodeEditor(const Opening& opening, const DescribedCode& code);

private:
    bool check() override;

    bool m_namesTakenCode;
};

} // namespace zepo
