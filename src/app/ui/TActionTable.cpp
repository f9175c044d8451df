/*
 * Builds a window's QActions and toolbar buttons from tables of entries, and keeps the actions in
 * a hash keyed by objectName so that menus, groups and callers fetch them by name. add must run
 * before fill, group or operator[] name an action, because those look every name up in the hash.
 * Actions and action groups are owned by m_owner, buttons by their toolbar. Handlers are connected
 * with m_owner as the context object, so they stop firing once the owner is destroyed.
 */
#include "TActionTable.h"

#include "paint/StudioIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

TActionTable::TActionTable(QObject* owner)
    : m_owner(owner)
{
}

void TActionTable::add(std::initializer_list<TActionEntry> entries)
{
    for (const TActionEntry& s : entries) {
        // The action is parented to m_owner, which deletes it. If two entries share a name,
        // QHash::insert keeps only the later one for look-ups, while the earlier action still
        // lives under the owner.
        auto* a = new QAction(QString::fromUtf8(s.caption), m_owner);
        a->setObjectName(QLatin1String(s.name));
        // The shortcut context is set only when there is a shortcut, so entries without one keep
        // Qt's default context.
        if (!s.shortcut.isEmpty()) {
            a->setShortcut(s.shortcut);
            a->setShortcutContext(s.everyWindow ? Qt::ApplicationShortcut : Qt::WindowShortcut);
        }
        a->setEnabled(s.enabled);
        a->setCheckable(s.checkable);
        if (s.handler)
            QObject::connect(a, &QAction::triggered, m_owner, [h = s.handler] { h(); });
        m_actions.insert(a->objectName(), a);
        // Written after insertion, so the window's member points at the same action that
        // operator[] returns.
        if (s.bind)
            *s.bind = a;
    }
}

QAction* TActionTable::operator[](const QString& name) const
{
    // An unknown name stops debug builds at the assert. Because Q_ASSERT_X compiles away in
    // release builds, the caller then gets the null that QHash::value returns.
    QAction* a = m_actions.value(name);
    Q_ASSERT_X(a, "TActionTable", qPrintable(name));
    return a;
}

void TActionTable::fill(QMenu* menu, std::initializer_list<const char*> names) const
{
    for (const char* n : names) {
        // Only the exact string "-" is a separator. Anything else, "--" included, is looked up as
        // an action name.
        if (n[0] == '-' && n[1] == 0)
            menu->addSeparator();
        else
            menu->addAction((*this)[QLatin1String(n)]);
    }
}

QActionGroup* TActionTable::group(std::initializer_list<const char*> names, const char* checked) const
{
    // The group is owned by m_owner. The checked name also goes through operator[], so it must be
    // an added action.
    auto* g = new QActionGroup(m_owner);
    g->setExclusive(true);
    for (const char* n : names)
        g->addAction((*this)[QLatin1String(n)]);
    (*this)[QLatin1String(checked)]->setChecked(true);
    return g;
}

QMenu* TActionTable::addMenu(QWidget* bar, QMenu* parent, const QString& name, const QString& caption)
{
    // With no parent menu, `bar` is cast to QMenuBar, so callers must pass the real menu bar in
    // that case.
    QMenu* m = parent ? parent->addMenu(caption) : static_cast<QMenuBar*>(bar)->addMenu(caption);
    m->setObjectName(name);
    // The menu's action gets the same name, so the entry in the parent menu or bar can be found by
    // name too.
    m->menuAction()->setObjectName(name);
    return m;
}

QToolButton* TActionTable::makeToolButton(QWidget* parent, const QString& name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(StudioIcons::Icon(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // NoFocus keeps a click from taking the keyboard focus away from the window's editors.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHash<QString, QToolButton*> TActionTable::addTools(QToolBar* toolbar, std::initializer_list<TToolEntry> entries)
{
    QHash<QString, QToolButton*> out;
    for (const TToolEntry& s : entries) {
        // A default-constructed TToolEntry has a null name, which is what makes `{}` a separator
        // in the tables.
        if (!s.name) {
            toolbar->addSeparator();
            continue;
        }
        QToolButton* b = makeToolButton(toolbar, QLatin1String(s.name), QString::fromUtf8(s.hint));
        b->setEnabled(s.enabled);
        b->setCheckable(s.toggle);
        if (s.handler)
            QObject::connect(b, &QToolButton::clicked, m_owner, [h = s.handler] { h(); });
        toolbar->addWidget(b);
        // Keyed by objectName like m_actions; a duplicate name leaves only the later button in the
        // returned hash.
        out.insert(b->objectName(), b);
        if (s.bind)
            *s.bind = b;
    }
    return out;
}
