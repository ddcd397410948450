#include "menu/obrazovka.h"

#include "core/context.h"
#include "core/firm_summary.h"
#include "menu/items.h"
#include "menu/menu_handler.h"
#include "menu/right_click_menus.h"
#include "menu/rule.h"
#include "platform/database.h"
#include "platform/picture.h"
#include "programy/framework/icons.h"
#include "programy/framework/pform.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/workspace.h"
#include "schema/builder.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <mutex>

namespace zepo {
namespace {

struct Figure {
    const char* name;
    const char* caption;
    const char* picture;
    Money FirmSummary::*amount;
    bool startsGroup;
};

constexpr Figure figures[]{
    {"tPokladny", "Pokladny", "pokladna", &FirmSummary::pokladny, true},
    {"tBanky", "Banky", "banka", &FirmSummary::banky, false},
    {"tPohledavky", "Pohledávky", "fa_vydane", &FirmSummary::pohledavky, true},
    {"tZavazky", "Závazky", "fa_prijate", &FirmSummary::zavazky, false},
    {"tZbozi", "Zásoby zboží", "zbozi", &FirmSummary::zbozi, true},
    {"tMajetek", "Majetek", "majetek", &FirmSummary::majetek, false},
    {"tDkp", "DKP", "dkp", &FirmSummary::dkp, false},
};

class Card : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(themeColour(Barva::shpBorderColor));
        painter.setBrush(themeColour(Barva::dialogcolortop));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

QLabel* pictureLabel(const QString& picture, int size)
{
    auto* label = new QLabel;
    label->setPixmap(icon(picture).pixmap(iconPixels(size)));
    return label;
}

bool isNewGeneration(const QString& version)
{
    return versionNumber(version).whole() > versionNumber(dataVersion).whole();
}

} // namespace

struct Obrazovka::Result {
    std::mutex mutex;
    std::optional<FirmSummary> summary;
    /// Set by the window when the firm closes; the thread looks at it while its statements run.
    std::atomic<bool> stop = false;
};

Obrazovka::Obrazovka(MenuHandler& handler)
    : m_handler(handler), m_panel(new Card), m_firm(new QLabel), m_date(new QLabel), m_update(new QLabel)
{
    setBackground(this, Barva::backscreen);
    m_panel->setObjectName("obrazovka");
    m_panel->setFixedWidth(fontMetrics().averageCharWidth() * 68);
    m_firm->setTextFormat(Qt::PlainText);
    m_firm->setWordWrap(true);
    setLook(m_firm, Look::Heading);
    setLook(m_date, Look::Muted);
    m_update->setObjectName("txtAktualizace");
    m_update->setAlignment(Qt::AlignCenter);
    connect(m_update, &QLabel::linkActivated, this, &Obrazovka::followUpdateNotice);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(12);
    head->setVerticalSpacing(2);
    head->setColumnStretch(1, 1);
    head->addWidget(pictureLabel("zepo", 40), 0, 0, 2, 1);
    head->addWidget(m_firm, 0, 1);
    head->addWidget(m_date, 1, 1);

    auto* content = new QVBoxLayout(m_panel);
    content->setContentsMargins(24, 20, 24, 20);
    content->setSpacing(14);
    content->addLayout(head);
    content->addLayout(makeFigures());
    content->addWidget(m_update);

    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_panel, 0, Qt::AlignHCenter);
    column->addStretch(3);
    m_panel->hide();

    // While an agenda covers the desktop nobody sees the figures, nor while a dialog or a message waits for
    // an answer, such as a backup or a restore that may write the firm; once the desktop is in view again
    // they are brought up to date. A window that blocks nothing leaves it in view, so the figures are added
    // up beside it. A form that opens meanwhile comes first: the figures stop, so that nothing of theirs
    // competes with what the form reads.
    Workspace& workspace = handler.workspace();
    const auto inView = [this, &workspace] { return !isHidden() && !workspace.hasModal(); };
    connect(&workspace, &Workspace::formClosed, this, [this, inView] {
        if (inView())
            vypocti();
    });
    connect(&workspace, &Workspace::formOpening, this, [this, inView] {
        if (m_running.empty())
            return;
        stopFigures();
        m_stale = true;
        // Something that opens no agenda, or a form that fails to open, leaves the desktop in view.
        QMetaObject::invokeMethod(
            this,
            [this, inView] {
                if (m_stale && inView())
                    vypocti();
            },
            Qt::QueuedConnection);
    });
    // Else a thread could still read the firm while it is deleted, restored or backed up.
    m_firmClosing = handler.workspace().context().whenFirmCloses([this] { stopFigures(); });
}

Obrazovka::~Obrazovka()
{
    // A running thread must not be deleted with its parent; one that has finished may still be in the
    // queue to be taken, and goes with its event.
    stopFigures();
}

void Obrazovka::stopFigures()
{
    ++m_generation;
    for (const auto& result : m_running)
        result->stop = true;
    for (QThread* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        thread->wait();
}

QLayout* Obrazovka::makeFigures()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(9);
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (const Figure& figure : figures) {
        if (figure.startsGroup)
            grid->addWidget(makeRule(Qt::Horizontal), row++, 0, 1, 3);
        auto* amount = new QLabel;
        amount->setObjectName(figure.name);
        amount->setAccessibleDescription(figure.caption);
        setLook(amount, Look::Strong);
        grid->addWidget(pictureLabel(figure.picture, 16), row, 0);
        grid->addWidget(new QLabel(figure.caption), row, 1);
        grid->addWidget(amount, row++, 2, Qt::AlignRight);
    }
    return grid;
}

void Obrazovka::vypocti()
{
    const Context& context = m_handler.workspace().context();
    const int generation = ++m_generation;
    m_stale = false;
    QString path;
    QString name;
    try {
        name = context.db().scalar<QString>("SELECT firma FROM firma");
        path = context.db().path();
    } catch (const Error&) {
        return m_panel->hide();
    }
    showUpdateNotice();
    const QDate today = context.today();
    const bool doubleEntry = context.isDoubleEntry();
    // The figures in view stay until the new ones come, unless they are another firm's or of another day.
    if (path != m_shownPath || today != m_shownDay)
        m_panel->hide();
    m_firm->setText(name);
    if (path == u":memory:") {
        std::optional<FirmSummary> summary;
        try {
            summary = firmSummary(context);
        } catch (const Error&) {
        }
        return showFigures(summary, path, today);
    }

    // A thread of its own, not one of the pool's: the window waits for it when it goes, and what passes
    // between the two passes at its start and through the mutex.
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([path, today, doubleEntry, result] {
        std::optional<FirmSummary> summary;
        try {
            summary = firmSummary(path, today, doubleEntry, result->stop);
        } catch (...) {
            // As when the firm's own connection cannot read them.
        }
        const std::scoped_lock lock(result->mutex);
        result->summary = summary;
    });
    thread->setParent(this);
    m_running.push_back(result);
    connect(thread, &QThread::finished, this, [this, thread, result, generation, path, today] {
        std::erase(m_running, result);
        takeFigures(*result, generation, path, today);
        thread->deleteLater();
    });
    thread->start();
}

void Obrazovka::takeFigures(Result& result, int generation, const QString& path, QDate day)
{
    if (generation != m_generation)
        return;
    std::optional<FirmSummary> summary;
    {
        const std::scoped_lock lock(result.mutex);
        summary = result.summary;
    }
    showFigures(summary, path, day);
}

void Obrazovka::showFigures(const std::optional<FirmSummary>& summary, const QString& path, QDate day)
{
    m_shownPath = summary ? path : QString();
    m_shownDay = summary ? day : QDate();
    if (!summary)
        return m_panel->hide();
    const Context& context = m_handler.workspace().context();
    for (const Figure& figure : figures) {
        const Money value = *summary.*figure.amount;
        auto* amount = m_panel->findChild<QLabel*>(figure.name);
        amount->setText(formatNumber(value) + ' ' + context.oschook.menafirmy);
        amount->setForegroundRole(value < 0 ? QPalette::BrightText : QPalette::WindowText);
    }
    m_date->setText("Stav ke dni " + formatValue(day, FieldType::Date));
    m_panel->show();
}

void Obrazovka::showUpdateNotice()
{
    const QString version = m_handler.workspace().context().oreg.regvalue("_WebVersion");
    const QString text =
        isNewGeneration(version) ? "Na webu je nová verze programu " : "K dispozici je aktualizace programu ";
    m_update->setText("<a href='update'>" + text + version.toHtmlEscaped() + "</a>");
    m_update->setVisible(versionNumber(version) > versionNumber(dataVersion));
}

void Obrazovka::followUpdateNotice()
{
    const Settings& oreg = m_handler.workspace().context().oreg;
    if (isNewGeneration(oreg.regvalue("_WebVersion")) && !homePage(oreg).isEmpty())
        shellexecute(webAddress(homePage(oreg)));
    else
        m_handler.chooseLater(items::form({}, "ftpaktualizace", {}));
}

void Obrazovka::contextMenuEvent(QContextMenuEvent* event)
{
    m_handler.showPopup("screenright", rightClickItems("screenright"), event->globalPos());
}

} // namespace zepo
