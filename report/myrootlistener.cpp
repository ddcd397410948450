/*
 * Carries the report engine's callbacks to a layout node's directives and turns its progress into
 * messages. The directives of a node are made from its userData when the node is first met and
 * then kept, and all of them are made with the one m_state. Construction opens the waiting message
 * and destruction closes it, so the listener's lifetime bounds the progress display.
 */
#include "report/myrootlistener.h"

#include "core/context.h"

namespace zepo {

MyRootListener::MyRootListener(const Context& context)
    : m_context(context), m_state{.printfont = context.oschook.printfont}
{
    m_context.dialogue().waitwind("Chystám data pro tisk.");
}

MyRootListener::~MyRootListener()
{
    m_context.dialogue().endProgress();
    m_context.dialogue().waitwind({});
}

QString MyRootListener::textPicture(const QString& picture) const
{
    return picture.contains("999/99") ? "@R " + m_context.oschook.countkonto : picture;
}

void MyRootListener::evaluateContents(const report::Node& node, report::FieldProperties& field)
{
    for (const auto& directive : directivesOf(node))
        directive->doevaluatecontents(field);
}

void MyRootListener::adjustObjectSize(const report::Node& node, report::RunPosition at, double& height)
{
    for (const auto& directive : directivesOf(node))
        directive->doadjustobjectsize(at, height);
}

bool MyRootListener::render(const report::Node& node, report::RunPosition at, double top)
{
    bool lrender = true;
    // The &= does not stop at the first refusal: the remaining directives still run, and one false
    // is enough to give false.
    for (const auto& directive : directivesOf(node))
        lrender &= directive->dobeforerender(at, top);
    return lrender;
}

void MyRootListener::doStatus(const QString& text, int page, int pageTotal)
{
    QString status = text;
    if (page > 0)
        status += "strana " + QString::number(page);
    if (page > 0 && pageTotal > 0)
        status += " z " + QString::number(pageTotal);
    // Page 3 of 8 gives 37, a page past the total is held at 100, and an unknown total is passed
    // on as -1.
    m_context.dialogue().progressbar(status, pageTotal > 0 ? std::min(100, 100 * page / pageTotal) : -1);
}

const Directives& MyRootListener::directivesOf(const report::Node& node)
{
    // The key is the node's address, so the layout must stay in place for as long as this listener
    // serves it.
    const auto [entry, isNew] = m_directives.try_emplace(&node);
    if (isNew)
        entry->second = getfrxdirectives(node.userData, m_state);
    return entry->second;
}

} // namespace zepo
