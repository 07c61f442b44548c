#include "app/pagetabs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace halvora {

namespace {

// One tab of a tab bar, addressed by its index in the bar.
class PageTab final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PageTab(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    QTabBar *tabBar() const { return m_bar.data(); }
    int index() const { return m_index; }
    bool isShown() const { return isValid() && m_bar->isTabVisible(m_index); }

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (const QAccessibleInterface *bar = parent())
            s = bar->state();
        const bool current = m_index == m_bar->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focused = current;
        s.disabled = s.disabled || !m_bar->isTabEnabled(m_index);
        if (!m_bar->isTabVisible(m_index)) {
            s.invisible = true;
            s.focusable = false;
            s.focused = false;
        }
        return s;
    }

    QRect rect() const override
    {
        if (!isShown())
            return QRect();
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? withoutMnemonic(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(m_bar->tabText(m_index)).toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        case QAccessible::Help:
            return m_bar->tabWhatsThis(m_index);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return isShown() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && isShown() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // "&Plik" is announced as "Plik", "A && B" as "A & B".
    static QString withoutMnemonic(const QString &text)
    {
        QString plain;
        plain.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size())
                ++i;
            plain += text.at(i);
        }
        return plain;
    }

    QPointer<QTabBar> m_bar;
    int m_index;
};

// The tab bar: its tabs in the bar's order, then its scroll buttons. The
// children keep the tabs' own indices, which the bar's reports about its
// current tab refer to.
class PageTabList final : public QAccessibleWidget
{
public:
    explicit PageTabList(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }

    ~PageTabList() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *tabBar() const { return static_cast<QTabBar *>(object()); }

    int childCount() const override { return tabBar()->count() + int(scrollButtons().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int tabs = tabBar()->count();
        if (index < 0)
            return nullptr;
        if (index < tabs) {
            if (const QAccessible::Id id = m_tabs.value(index, 0))
                return QAccessible::accessibleInterface(id);
            auto *tab = new PageTab(tabBar(), index);
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton *> buttons = scrollButtons();
        return index - tabs < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(index - tabs))
                                             : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (const auto *tab = dynamic_cast<const PageTab *>(child))
            return tab->tabBar() == tabBar() && tab->isValid() ? tab->index() : -1;
        const int button = int(scrollButtons().indexOf(qobject_cast<QToolButton *>(child->object())));
        return button < 0 ? -1 : tabBar()->count() + button;
    }

    QAccessibleInterface *focusChild() const override
    {
        const int current = tabBar()->currentIndex();
        return current < 0 ? nullptr : child(current);
    }

    // The tab list is announced by its current tab.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Accelerator) {
            if (QAccessibleInterface *current = focusChild())
                return current->text(t);
            return QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    // The arrows the bar shows when its tabs do not fit; a tab's own buttons
    // (close buttons and the like) are not part of the list.
    QList<QToolButton *> scrollButtons() const
    {
        const QTabBar *bar = tabBar();
        QList<QToolButton *> buttons = bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < bar->count(); ++i) {
            for (const auto side : {QTabBar::LeftSide, QTabBar::RightSide})
                buttons.removeAll(qobject_cast<QToolButton *>(bar->tabButton(i, side)));
        }
        return buttons;
    }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *tabBarInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QTabBar"))
        if (auto *bar = qobject_cast<QTabBar *>(object))
            return new PageTabList(bar);
    return nullptr;
}

} // namespace

void installPageTabAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&tabBarInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void setPageTabVisible(QTabWidget &pages, int index, bool visible)
{
    if (index < 0 || index >= pages.count() || pages.isTabVisible(index) == visible)
        return;
    pages.setTabVisible(index, visible);
    // As a widget reports being shown or hidden.
    if (QAccessible::isActive()) {
        if (QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(pages.tabBar())) {
            if (QAccessibleInterface *tab = bar->child(index)) {
                QAccessibleEvent event(tab, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

} // namespace halvora
