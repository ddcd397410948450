#pragma once

#include "core/dialogue.h"
#include "core/screen_hook.h"
#include "platform/database.h"
#include "platform/date.h"
#include "platform/settings.h"

#include <functional>
#include <memory>
#include <vector>

namespace zepo {

class FolderLock;

/// One workstation: its user, settings and clock, and the firm and year that it has open.
/// It is handed down to whatever needs any of these; the program has no globals.
class Context {
public:
    Context(Settings& settings, Dialogue& dialogue);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

    Settings& oreg;
    ScreenHook oschook;
    Clock clock;
    /// The installation's data folder and the open firm's folder in it, without a closing slash.
    QString pathdata;
    QString pathfirma;
    /// Held shared for as long as the firm is open; maintenance makes it exclusive.
    std::shared_ptr<FolderLock> firmLock;
    /// The open accounting year, and whether documents go into its closing period.
    int obdobirok = 0;
    bool ultimodatum = false;

    /// The open firm's database. Throws `Error` when no firm is open.
    Database& db() const;
    /// The installation's database of firms, users and rights. Throws `Error` when there is none yet.
    Database& konfig() const;
    bool hasFirm() const { return m_firm != nullptr; }
    /// Null closes. Firms are opened and closed through core/open_firm.h.
    void setFirmDatabase(std::shared_ptr<Database> database);
    void setKonfigDatabase(std::shared_ptr<Database> database);

    /// Whoever reads the open firm through a connection of its own, beside `db()`, is told before the
    /// firm closes or another one takes its place, and must have let go of the file when it returns.
    /// It is told for as long as the returned handle lives.
    [[nodiscard]] std::shared_ptr<const std::function<void()>> whenFirmCloses(std::function<void()> stop);

    bool isDoubleEntry() const { return oschook.typucetnictvi == u"PÚ"; }
    bool isVatPayer() const { return oschook.platcedph > 1; }
    QDate today() const { return clock.today(); }

    Dialogue& dialogue() const { return *m_dialogue; }
    void setDialogue(Dialogue& dialogue) { m_dialogue = &dialogue; }
    /// Throws `std::logic_error` inside a transaction, where waiting would hold up other workstations.
    Button messagebox(const Message& message) const;
    bool confirm(const Message& message) const { return messagebox(message) == Button::Ano; }

private:
    Dialogue* m_dialogue;
    std::shared_ptr<Database> m_firm;
    std::shared_ptr<Database> m_konfig;
    std::vector<std::weak_ptr<const std::function<void()>>> m_firmClosing;
};

} // namespace zepo
