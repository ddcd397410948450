/*
 * Leads the user through a stack of pages in a modal form, where a page's check must pass before
 * the next page shows. The buttons call the virtual dalsi() and zpet(), which move on through
 * showPage(); on the last page dalsi() closes the form instead.
 */
#include "programy/framework/pruvodce.h"

#include "programy/framework/dialog_bands.h"
#include "programy/framework/theme.h"

#include <QLabel>
#include <QStackedWidget>

namespace zepo {

Pruvodce::Pruvodce(const Opening& opening)
    : Pform(opening, Kind::Modal),
      ui(*this),
      m_pages(new QStackedWidget),
      m_back(ui.button("&Zpět", [this] { zpet(); })),
      m_next(ui.button("&Další", [this] { dalsi(); }))
{
    setWindowTitle("Průvodce");
    setWindowStyle({.closeBox = false, .remembered = false, .characters = {84, 0}});
    setContent(bands({m_pages, buttonBand({stretch(), m_back, m_next, stornoButton(*this)})}), false);
    setLook(&m_next, Look::Primary);
    // Enter on the last field of a page goes forward, not back.
    m_back.setFocusPolicy(Qt::ClickFocus);
    onRefresh([this] {
        m_next.setText(isLastPage() ? "&Dokončit" : "&Další");
        m_back.setVisible(page() > 1 && m_back.isEnabled());
    });
}

int Pruvodce::page() const
{
    return m_pages->currentIndex() + 1;
}

bool Pruvodce::isLastPage() const
{
    return page() == m_pages->count();
}

// At least one step must exist before dalsi() runs, as it takes the check of the current page.
void Pruvodce::addStep(const QString& title, QWidget& content, Condition check)
{
    m_pages->addWidget(&headBand(windowIcon(), note(title), {content}));
    // An empty check is stored too, so that the indexes keep matching the pages.
    m_checks.push_back(std::move(check));
}

void Pruvodce::showPage(int number)
{
    // The page changes first, because the refresh derives the button texts from page().
    m_pages->setCurrentIndex(number - 1);
    refresh();
    focusFirst();
}

void Pruvodce::dalsi()
{
    // Pages count from 1 and checks from 0, so page 2 runs the check at index 1.
    if (const Condition& check = m_checks.at(page() - 1); check && !check())
        return;
    if (isLastPage())
        zavrit();
    else
        showPage(page() + 1);
}

void Pruvodce::zpet()
{
    showPage(std::max(1, page() - 1));
}

} // namespace zepo
