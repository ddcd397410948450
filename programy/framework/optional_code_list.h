#pragma once

#include "programy/framework/ciselnik.h"

namespace zepo {

/// A code list that a firm may do without, such as cost centres. Deleting its last entry, whose key is `kod`,
/// takes the codes out of the documents, where any other delete would be refused.
class OptionalCodeList : public Ciselnik {
public:
    struct LastEntry {
        QString question;
        QString consequence;
        /// Runs inside the delete's transaction.
        std::function<void(Context&, const QString& kod)> clear;
    };

    OptionalCodeList(const Opening& opening, const CodeList& codeList, LastEntry last);

private:
    bool isLast(const Record& row) const;
    Message deleteQuestion(const Record& row) const override;
    void remove(const Record& row) override;

    const Table& m_entries;
    LastEntry m_last;
    mutable bool m_askedAboutLast = false;
};

} // namespace zepo
