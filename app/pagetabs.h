#pragma once

// Page tabs as assistive technology sees them.
//
// A tab hidden with QTabWidget::setTabVisible(false) disappears from the
// screen, but Qt's own accessible description of the tab bar reports it as a
// visible, showing tab, so a screen reader offers a page the user cannot
// reach (the chart page before the first chart). The description installed
// here reports a hidden tab the way Qt reports any hidden widget: invisible,
// not showing, without a place on the screen and without a press action,
// until the tab is shown again. The tabs keep their places in the list,
// because the tab bar's own reports about its current tab name the tab by its
// index among all tabs.

class QTabWidget;

namespace halvora {

// Every tab bar asked for its accessible description from now on gets this
// one. Call it before the first window with tabs is built; calling it again
// does nothing.
void installPageTabAccessibility();

// Shows or hides a page's tab, and tells assistive technology, as a widget
// that is shown or hidden does.
void setPageTabVisible(QTabWidget &pages, int index, bool visible);

} // namespace halvora
