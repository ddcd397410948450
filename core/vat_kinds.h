#pragma once

#include "core/context.h"

// The VAT kinds of databaze/typ_dph.csv. A row's kind, `dph_radek`, decides which lines of the VAT
// return it goes to. A direction is "P" or "V"; a bank's "K" and "D" stand for them.

namespace zepo {

struct VatKind {
    QString kod;
    QString nazev;
    QString p_v;
    QDate od_datum;
    QDate do_datum;
    /// Allowed at the rate 0, at any other rate, and in cash and bank documents.
    bool pro_dph0 = false;
    bool ne_dph0 = false;
    bool hotovost = false;
    /// 1 for reverse charge.
    qint64 eu = 0;
    /// The deduction is a reduced one.
    bool kraceny = false;
    /// The line of the return at the rate 0, a reduced and the standard rate; 0 is none.
    qint64 dph_0 = 0;
    qint64 dph_l = 0;
    qint64 dph_h = 0;
    /// The second line, on which self-assessed VAT is claimed back.
    qint64 dph2_l = 0;
    qint64 dph2_h = 0;
};

const std::vector<VatKind>& typDph();

struct VatKindFilter {
    /// Empty for both directions.
    QString p_v;
    QDate datum;
    /// -1 for any rate.
    qint64 dphproc = -1;
    /// Only the kinds allowed in cash and bank documents.
    bool hotovost = false;
};

/// The kinds to offer for a row.
std::vector<VatKind> vatKinds(const VatKindFilter& filter);

/// Whether a row may be saved with this kind. When not, the user has been told why.
bool kontrola(Context& context, const QString& kod, const QString& p_v, qint64 dphproc, QDate datum);

// What a row takes from its kind into `proti_dph`, `vratne_dph` and `eu_dph`.
QString protidph(const Context& context, const QString& kod, const QString& p_v, QDate datum);
bool vratnedph(const Context& context, const QString& kod, const QString& p_v, QDate datum);
qint64 eudph(const Context& context, const QString& kod, const QString& p_v, QDate datum);

} // namespace zepo
