// The proxy style of a kind of control at one zoom: made once per zoom and kept for the life of
// the application, which deletes it after every widget that uses it.
#pragma once

#include <QCoreApplication>
#include <QStyle>
#include <map>

namespace ui_detail {

// Style is made from the zoom alone.
template <class Style>
QStyle* StylePerZoom(int zoom) {
    static std::map<int, QStyle*> styles;
    QStyle*& style = styles[zoom];
    if (style == nullptr) {
        style = new Style(zoom);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace ui_detail
