#include "tests/support/running_program.h"

#include <QDeadlineTimer>
#include <QThread>

namespace zepo {
namespace {

Context& withFixedClock(Context& context)
{
    context.clock.set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    return context;
}

} // namespace

RunningProgram::RunningProgram(const QString& settingsPath, const QString& parameter)
    : m_settings(settingsPath),
      context(m_settings, m_dialogue),
      application(withFixedClock(context)),
      user(application.window().workspace())
{
    user.resize(1100, 720);
    user.run([this, parameter] {
        application.run(parameter);
        m_ended = true;
    });
}

RunningProgram::~RunningProgram()
{
    // A download may keep the program in a loop of its own for a while, and it ends only after that.
    for (const QDeadlineTimer patience(10'000); !m_ended && !patience.hasExpired(); QThread::msleep(1))
        user.run([this] { application.window().workspace().call("konec"); });
}

} // namespace zepo
