#pragma once

#include "core/konfig.h"
#include "schema/tables.h"
#include "tests/support/scripted_dialogue.h"

#include <QTemporaryDir>

namespace zepo {

/// A computer with settings of its own, whose clock stands at 15.06.2026 10:00.
class Workstation {
    QTemporaryDir m_home;

public:
    /// Works in `pathdata`, or else in a new data folder. No firm is open.
    explicit Workstation(const QString& pathdata = {});

    Database& db() const { return context.db(); }
    qint64 count(const Table& table, const QString& where = "1") const;
    /// A path in a folder that is removed after the test.
    QString scratch(const QString& name) const { return m_home.filePath(name); }

    Settings settings;
    ScriptedDialogue dialogue;
    Context context;
};

/// A workstation that has a new firm open in the year 2026: "Test s.r.o.", IČO 12345678, a monthly
/// VAT payer.
class TestFirm : public Workstation {
public:
    enum Mode { DoubleEntry, TaxRecords, NonProfit };

    /// In `pathdata`, or else in a new data folder.
    explicit TestFirm(Mode mode = DoubleEntry, const QString& pathdata = {});

    /// Another computer that has this firm open.
    std::unique_ptr<Workstation> secondWorkstation() const;

    FirmEntry entry;
};

} // namespace zepo
