/*
 * A text box for dates that can also be filled from the keyboard or from a pop-up month calendar.
 * Keys and calendar both start from dateOrToday() and write their result through type(), as if the
 * user had typed it. A box set up with ultimo() also carries a mark, which display() swaps with
 * the calendar button.
 */
#include "programy/framework/pdatabox.h"

#include "core/context.h"
#include "programy/framework/icons.h"
#include "programy/framework/layout.h"
#include "programy/framework/theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCharFormat>

namespace zepo {
namespace {

// Up, Page Up and Home go forward by a day, a month and a year; Down, Page Down and End go back.
// Qt keeps month and year steps within the month, so 31 January and Page Up give the last day of
// February. Any other key gives no date, and the caller goes on with it.
std::optional<QDate> stepped(QDate date, int key)
{
    switch (key) {
    case Qt::Key_Up:
        return date.addDays(1);
    case Qt::Key_Down:
        return date.addDays(-1);
    case Qt::Key_PageUp:
        return date.addMonths(1);
    case Qt::Key_PageDown:
        return date.addMonths(-1);
    case Qt::Key_Home:
        return date.addYears(1);
    case Qt::Key_End:
        return date.addYears(-1);
    default:
        return std::nullopt;
    }
}

/// The month calendar under a date box. Esc or a click elsewhere closes it, as any pop-up.
class Kalendar : public QWidget {
public:
    Kalendar(QWidget& box, QDate date, std::function<void(QDate)> chosen) : QWidget(&box, Qt::Popup)
    {
        setObjectName("kalendar");
        // The calendar deletes itself once closed, so nobody keeps a pointer to it.
        setAttribute(Qt::WA_DeleteOnClose);
        setBackground(this, Barva::border);
        QCalendarWidget* month = makeMonth(date);
        auto* layout = new QVBoxLayout(this);
        // The margin of one pixel lets the background show through as a frame.
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(month);
        connect(month, &QCalendarWidget::activated, &box,
                [this, &box, chosen = std::move(chosen)](QDate day) {
                    close();
                    // Queued on the box, so that the day is handled only after the pop-up has
                    // closed and this handler has returned. The inner lambda holds its own copy of
                    // `chosen`, because the outer one goes away with the calendar.
                    QMetaObject::invokeMethod(
                        &box, [chosen, day] { chosen(day); }, Qt::QueuedConnection);
                });
        placeUnder(box);
        show();
        month->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

private:
    static QCalendarWidget* makeMonth(QDate date)
    {
        auto* month = new QCalendarWidget;
        month->setLocale(QLocale::Czech);
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month->setSelectedDate(date);
        QTextCharFormat weekend;
        weekend.setForeground(themeColour(Barva::minussay));
        for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
            month->setWeekdayTextFormat(day, weekend);
        for (const auto& [button, picture] :
             {std::pair("qt_calendar_prevmonth", "back"), {"qt_calendar_nextmonth", "next"}}) {
            // These are the names that Qt gives to its own arrow buttons; should one not be found,
            // its picture is simply left alone.
            if (auto* arrow = month->findChild<QAbstractButton*>(button))
                arrow->setIcon(icon(picture, themeColour(Barva::foreselect)));
        }
        return month;
    }

    void placeUnder(const QWidget& box)
    {
        // The size must be settled before it is used for the position, as the calendar has not
        // been shown yet.
        adjustSize();
        const QRect window = box.window()->geometry();
        // Centred under the box: a box 100 wide and a calendar 240 wide give an offset of -70. The
        // position is then kept within the window; the outer max() makes the left and top edges
        // win when the window is too small.
        const QPoint under = box.mapToGlobal(QPoint((box.width() - width()) / 2, box.height()));
        move(std::max(window.left(), std::min(under.x(), window.right() - width())),
             std::max(window.top(), std::min(under.y(), window.bottom() - height())));
    }
};

} // namespace

Pdatabox::Pdatabox(Pform& form, Binding binding)
    : TextOptions(form, std::move(binding)),
      m_calendarButton(addButton("calendar", "Výběr datumu z kalendáře", [this] { openCalendar(); }))
{}

Pdatabox& Pdatabox::ultimo(Condition isUltimo)
{
    m_isUltimo = std::move(isUltimo);
    m_ultimoMark = &label("U");
    m_ultimoMark->setObjectName("lblUltimo");
    setLook(m_ultimoMark, Look::Strong);
    // The layout lies on the box itself, so the mark appears inside it at the right end.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(m_ultimoMark, 0, Qt::AlignRight);
    return *this;
}

void Pdatabox::display(const Value& value)
{
    TextBox::display(value);
    // Null unless ultimo() was called; other boxes keep their calendar button as it is.
    if (m_ultimoMark) {
        m_ultimoMark->setVisible(isLocked());
        m_calendarButton.setVisible(!isLocked());
    }
}

QDate Pdatabox::dateOrToday() const
{
    // Both text that gives no value and an empty field end up as an invalid date, and so as today.
    // Ctrl+Up in an empty box thus gives tomorrow.
    const QDate date = typedValue().value_or(Value()).as<QDate>();
    return date.isValid() ? date : form().context().today();
}

void Pdatabox::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Without Ctrl these keys keep their usual meaning in the text box.
    const std::optional<QDate> step = control ? stepped(dateOrToday(), event->key()) : std::nullopt;
    if (step)
        type(formatDate(*step));
    else if (event->text().compare(u"d", Qt::CaseInsensitive) == 0)
        type(formatDate(form().context().today()));
    else if (event->key() == Qt::Key_Space)
        m_calendarButton.trigger();
    else
        TextBox::keyPressEvent(event);
}

void Pdatabox::openCalendar()
{
    // leaveControl() follows at once, so a picked day is handed over without the user having to
    // leave the field.
    new Kalendar(*this, dateOrToday(), [this](QDate day) {
        type(formatDate(day));
        form().leaveControl();
    });
}

} // namespace zepo
