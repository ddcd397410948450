#pragma once

#include "platform/decimal.h"

#include <QDate>

#include <vector>

namespace zepo {

/// The lines of a bank statement that its import hands to an editor, all of one day and direction:
///
///     workspace.call("banka_edit", Arguments{"I"}.with(parpole))
struct Parpole {
    struct Line {
        Money castka;
        QString text;
        QString variabilni;
        /// Empty when the line pays no document.
        QString parovano;
    };

    QDate datum;
    /// "P" for credits, "V" for debits.
    QString p_v;
    /// The bank's series; may be empty.
    QString doklad;
    qint64 vypis = 0;
    std::vector<Line> lines;
};

} // namespace zepo
