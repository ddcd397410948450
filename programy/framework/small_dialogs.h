#pragma once

#include "programy/framework/dialogy.h"

// Questions that several agendas' commands ask. The public members are the answers; set them before ask() to
// propose others.

namespace zepo {

/// The period of a printout: the open year or one month of it.
class OdDo : public Dialogy {
public:
    /// With module letters a number series can be chosen too; "*" stands for "PBIFY" and "+" for "PBI".
    explicit OdDo(Workspace& workspace, const QString& modul = {});

    QDate odDatum() const;
    QDate doDatum() const;
    QString doklad;

private:
    int m_obdobi = 1;
    int m_month = 1;
};

/// The day and partner of the printout of unpaid invoices.
class FaNeuhrazene : public Dialogy {
public:
    explicit FaNeuhrazene(Workspace& workspace);

    QDate keDni;
    /// 0 for all partners.
    qint64 firma = 0;
};

/// Which events of the log to delete.
class Msgevent : public Dialogy {
public:
    enum Udalosti { Selected = 1, BeforeDate, All, WithoutModule };

    explicit Msgevent(Workspace& workspace);

    /// Whether the chosen scope takes `event` of the log, `current` being the one under the cursor.
    bool covers(const Record& event, const Record& current) const;

    int udalosti = Selected;
    QDate datum;
};

/// What a new stock taking covers. An empty location or group means all.
class Inventura : public Dialogy {
public:
    explicit Inventura(Workspace& workspace);

    QString lokace;
    QString skupina;
    bool nulove = false;
    bool uzavreno = true;
    QDate datum;
};

/// Goods on a location to add to a stock taking.
class InventuraAdd : public Dialogy {
public:
    /// The rows that the stock taking has already.
    InventuraAdd(Workspace& workspace, const Records& rows);

    QString zbozi;
    QString lokace;

private:
    bool check() override;

    const Records& m_rows;
};

/// Which of the national bank's rates to download.
class MenaKurs : public Dialogy {
public:
    MenaKurs(Workspace& workspace, const QString& mena);

    bool wholeYear() const { return m_obdobi == 1; }
    bool allCurrencies() const { return m_meny == 1; }
    int rok;
    QDate datum;

private:
    int m_obdobi = 1;
    int m_meny = 1;
};

/// How often and how far apart an instalment repeats.
class OpakujLeasing : public Dialogy {
public:
    enum Perioda { Den = 1, Mesic, Rok };

    explicit OpakujLeasing(Workspace& workspace);

    int opakovani = 1;
    int pocet = 1;
    int perioda = Mesic;
};

} // namespace zepo
