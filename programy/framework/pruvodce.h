#pragma once

#include "programy/framework/binder.h"

class QStackedWidget;

namespace zepo {

/// The base of wizards: pages without tabs, and "Zpět", "Další" ("Dokončit" on the last page) and "Storno".
class Pruvodce : public Pform {
public:
    /// Counted from 1.
    int page() const;

protected:
    explicit Pruvodce(const Opening& opening);

    /// The check runs on "Další" and shows its own message; false stays on the page. That of the last page
    /// does the wizard's work and sets its result.
    void addStep(const QString& title, QWidget& content, Condition check = {});
    void showPage(int number);

    /// Override these to jump between pages.
    virtual void dalsi();
    virtual void zpet();

    Pcommand& nextButton() const { return m_next; }
    /// It is hidden while it is disabled.
    Pcommand& backButton() const { return m_back; }

    Binder ui;

private:
    bool isLastPage() const;

    QStackedWidget* m_pages;
    std::vector<Condition> m_checks;
    Pcommand& m_back;
    Pcommand& m_next;
};

} // namespace zepo
