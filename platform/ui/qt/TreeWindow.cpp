// The tree as a Qt tree widget drawn in the handheld's manner: 16 x 16 icons and rows of 18
// device pixels at the zoom, square expand buttons with a plus or a minus, no connecting lines.
#include "platform/ui/qt/TreeWindow.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>

#include "platform/ui/CWnd.h"
#include "platform/ui/ShellIcons.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/StylePerZoom.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

// Keeps the tree as TreeNode objects and mirrors them into Qt items. insert adds a node and queues
// it; flush, posted to the loop or run early when rows are needed, turns the queue into items in
// batches. A node and its item point at each other, and callers hold numeric handles that are
// looked up in a map. Expansion, selection and questions about children go to the owner as
// WM_NOTIFY, and its handler may insert more nodes meanwhile. Sizes are device pixels multiplied
// by the zoom.
constexpr int kRowHeight = 18;
constexpr int kIndent = 16;
constexpr int kButtonSize = 9;

// A widget item that knows the node it shows.
class NodeItem : public QTreeWidgetItem {
  public:
    // nodeOf checks the UserType tag before it casts an item to this class.
    explicit NodeItem(TreeNode& node) : QTreeWidgetItem(UserType), m_node(&node) {}
    TreeNode* node() const { return m_node; }

  private:
    // Not owned: the node belongs to its parent's children or to m_topLevel.
    TreeNode* m_node;
};

// ShowIndicator gives a row its button before any child is inserted, so that opening it can prompt
// the owner to fill it.
bool hasButton(const QTreeWidgetItem& item) {
    return item.childCount() > 0 || item.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

// An item as the handheld draws one: the icon, then the text, and only the text highlighted
// when selected.
class RowDelegate : public QStyledItemDelegate {
  public:
    RowDelegate(int zoom, QObject* parent) : QStyledItemDelegate(parent), m_zoom(zoom) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The same label width as in paint, because the column is sized from this hint. With a
        // 16-pixel icon at zoom 2, text 50 host pixels wide needs (1 + 16 + 3) * 2 + 50 + 2 * 2 *
        // 2 = 98.
        const int label = QFontMetrics(option.font).horizontalAdvance(text) + 2 * kTextPad * m_zoom;
        return QSize(textLeft() + label, kRowHeight * m_zoom);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int z = m_zoom;
        const QRect cell = option.rect;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QSize iconSize = QSize(kShellSmallIconSize, kShellSmallIconSize) * z;
        // A row without a picture keeps the empty space, so its text still lines up with the
        // others.
        if (!icon.isNull())
            painter->drawPixmap(cell.left() + kIconLeft * z,
                                cell.top() + (cell.height() - iconSize.height()) / 2,
                                icon.pixmap(iconSize, selected ? QIcon::Selected : QIcon::Normal));
        const QString text = index.data(Qt::DisplayRole).toString();
        // The label leaves one device pixel free at the top and bottom of the row, so highlights
        // do not touch the neighbouring rows.
        const QRect label(cell.left() + textLeft(), cell.top() + z,
                          QFontMetrics(option.font).horizontalAdvance(text) + 2 * kTextPad * z,
                          cell.height() - 2 * z);
        if (selected) painter->fillRect(label, option.palette.highlight());
        painter->setFont(option.font);
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        painter->drawText(label, Qt::AlignCenter, text);
    }

  private:
    static constexpr int kIconLeft = 1;
    static constexpr int kIconGap = 3;
    static constexpr int kTextPad = 2;
    // Already in host pixels, unlike the constants it is made from.
    int textLeft() const { return (kIconLeft + kShellSmallIconSize + kIconGap) * m_zoom; }

    int m_zoom;
};

// Scroll bars as wide as they are at zoom 1, in device pixels, like every other part of the tree,
// and a selection that leaves the button column alone.
class ZoomedStyle : public QProxyStyle {
  public:
    explicit ZoomedStyle(int zoom) : m_zoom(zoom) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_ItemView_ShowDecorationSelected) return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_ScrollBarExtent ? base * m_zoom : base;
    }

  private:
    int m_zoom;
};

QPixmap zoomedPicture(const Surface& picture, int zoom) {
    // The fast transformation copies pixels without smoothing, so one device pixel becomes a
    // hard-edged block of zoom x zoom.
    const QImage image = art::transparentKeyImage(picture);
    return QPixmap::fromImage(
        image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace

// Draws the expand buttons itself, in device pixels, and nothing else in the branch column.
class TreeWidget : public QTreeWidget {
  public:
    TreeWidget(int zoom, bool buttons, QWidget* parent)
        : QTreeWidget(parent), m_zoom(zoom), m_buttons(buttons) {}

    // Without the button style no row shows one, whatever its children.
    bool showsButton(const QTreeWidgetItem& item) const { return m_buttons && hasButton(item); }

    // Lays the rows out now rather than when the loop is next idle, so that rows can be found.
    void layOutNow() { executeDelayedItemsLayout(); }

  protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override {
        const QTreeWidgetItem* item = itemFromIndex(index);
        if (item == nullptr || !showsButton(*item)) return;
        const int z = m_zoom;
        // The branch area grows with the item's depth, so the button is measured from the right
        // edge, inside the last indent step. It sits (16 - 9) / 2 = 3 device pixels in and (18 -
        // 9) / 2 = 4 down. Dividing before multiplying keeps it on the device pixel grid: at zoom
        // 2 the offsets are 6 and 8, not 7 and 9.
        const int left = rect.right() + 1 - kIndent * z + (kIndent - kButtonSize) / 2 * z;
        const int top = rect.top() + (kRowHeight - kButtonSize) / 2 * z;
        auto pixels = [&](int x, int y, int w, int h, const QColor& color) {
            painter->fillRect(QRect(left + x * z, top + y * z, w * z, h * z), color);
        };
        const QColor frame(128, 128, 128);
        // White laid one pixel inside the grey square leaves a grey frame. The horizontal bar
        // alone is the minus; a collapsed item gets the vertical bar too, crossing it at pixel 4
        // of 0 to 8, to make the plus.
        pixels(0, 0, kButtonSize, kButtonSize, frame);
        pixels(1, 1, kButtonSize - 2, kButtonSize - 2, Qt::white);
        pixels(2, kButtonSize / 2, kButtonSize - 4, 1, Qt::black);
        if (!item->isExpanded()) pixels(kButtonSize / 2, 2, 1, kButtonSize - 4, Qt::black);
    }

  private:
    int m_zoom;
    bool m_buttons;
};

TreeWindow::TreeWindow(TopWindow& top, int id, DWORD style, const QRect& geometry)
    : Window(&top, id),
      m_tree(new TreeWidget(top.zoom(), (style & TVS_HASBUTTONS) != 0, top.widget())) {
    const int z = top.zoom();
    m_tree->setGeometry(geometry);
    // The control's one-pixel border, at the zoom.
    m_tree->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_tree->setLineWidth(z);
    // Qt does not pass a widget's style on to its children, so the scroll bars need it set on them
    // as well.
    for (QWidget* part :
         {static_cast<QWidget*>(m_tree.get()), static_cast<QWidget*>(m_tree->verticalScrollBar()),
          static_cast<QWidget*>(m_tree->horizontalScrollBar())})
        part->setStyle(StylePerZoom<ZoomedStyle>(z));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // Lets Qt take one row's height for all instead of measuring each; it holds because the
    // delegate's height depends on the zoom alone.
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new RowDelegate(z, m_tree.get()));
    m_tree->setIndentation(kIndent * z);
    m_tree->setIconSize(QSize(kShellSmallIconSize, kShellSmallIconSize) * z);
    m_tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setAnimated(false);
    // The only column is also the last, and stretching would fill the viewport instead of
    // following the width of the rows.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The column fits the rows on view: measuring the text of ten thousand rows would cost more
    // than reading and inserting them.
    m_tree->header()->setResizeContentsPrecision(0);
    QObject::connect(m_tree.get(), &QTreeWidget::itemExpanded, m_tree.get(),
                     [this](QTreeWidgetItem* item) { notifyExpanding(item, TVE_EXPAND); });
    QObject::connect(m_tree.get(), &QTreeWidget::itemCollapsed, m_tree.get(),
                     [this](QTreeWidgetItem* item) { notifyExpanding(item, TVE_COLLAPSE); });
    QObject::connect(m_tree.get(), &QTreeWidget::itemSelectionChanged, m_tree.get(),
                     [this] { notifySelection(); });
}

TreeWindow::~TreeWindow() {
    // Taking the items down says nothing to a dialog that is going away itself.
    m_tree->blockSignals(true);
}

QWidget* TreeWindow::widget() const {
    return m_tree.get();
}

CRect TreeWindow::clientRect() const {
    const QWidget* viewport = m_tree->viewport();
    // The viewport leaves out the frame and any scroll bar on show, so the client area shrinks
    // when one appears.
    return CRect{0, 0, viewport->width() / zoom(), viewport->height() / zoom()};
}

QTreeWidget* TreeWindow::treeWidget() const {
    return m_tree.get();
}

HTREEITEM TreeWindow::insert(const TVINSERTSTRUCT& insert) {
    TreeNode* parent = insert.hParent == TVI_ROOT ? nullptr : node(insert.hParent);
    // Accepts TVI_ROOT or a handle known to this tree as the parent, and appending as the only
    // position. Anything else returns null with nothing changed.
    if ((parent == nullptr && insert.hParent != TVI_ROOT) || insert.hInsertAfter != TVI_LAST)
        return nullptr;
    auto made = std::make_unique<TreeNode>();
    TreeNode* added = made.get();
    added->parent = parent;
    const TVITEM& item = insert.item;
    if (item.mask & TVIF_TEXT) added->text = item.text;
    if (item.mask & TVIF_IMAGE) added->image = item.iImage;
    // Falls back to the normal image, so that one must be read first.
    added->selectedImage = item.mask & TVIF_SELECTEDIMAGE ? item.iSelectedImage : added->image;
    if (item.mask & TVIF_CHILDREN) added->childrenFlag = item.cChildren;
    if (item.mask & TVIF_PARAM) added->param = item.lParam;
    auto& siblings = parent ? parent->children : m_topLevel;
    // Taken before the push, so it is the node's own position: a second child gets 1. nextSibling
    // finds its neighbour through it without a search.
    added->index = siblings.size();
    siblings.push_back(std::move(made));
    // Numbers from 1 up, far below TVI_ROOT and TVI_LAST; a process makes fewer items than an
    // address has values.
    static std::uintptr_t handed = 0;
    // The counter is shared by all trees in the process, so a handle from one tree is not found in
    // another's map.
    added->handle = reinterpret_cast<HTREEITEM>(++handed);
    m_nodes.emplace(added->handle, added);
    // The node can be found by its handle at once, but its Qt item is made by the flush.
    m_pending.push_back(added);
    postFlush();
    return added->handle;
}

TreeNode* TreeWindow::node(HTREEITEM item) const {
    const auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : it->second;
}

TreeNode* TreeWindow::firstTopLevel() const {
    return m_topLevel.empty() ? nullptr : m_topLevel.front().get();
}

bool TreeWindow::showsButton(const TreeNode& node) const {
    return node.shown != nullptr && m_tree->showsButton(*node.shown);
}

TreeNode* TreeWindow::nextSibling(const TreeNode& node) const {
    const auto& siblings = node.parent ? node.parent->children : m_topLevel;
    return node.index + 1 < siblings.size() ? siblings[node.index + 1].get() : nullptr;
}

TreeNode* TreeWindow::nodeOf(const QTreeWidgetItem* item) const {
    return item && item->type() == QTreeWidgetItem::UserType
               ? static_cast<const NodeItem*>(item)->node()
               : nullptr;
}

void TreeWindow::postFlush() {
    // Thousands of inserts in a row share one posted flush.
    if (m_flushPosted) return;
    m_flushPosted = true;
    top().post([this] { flush(); });
}

void TreeWindow::flush() {
    m_flushPosted = false;
    // The queue is moved out before the walk because askChildren may send the owner a message
    // whose handler inserts nodes. Those land in the emptied m_pending with a flush of their own,
    // and the vector being walked stays unchanged.
    const std::vector<TreeNode*> pending = std::exchange(m_pending, {});
    // Runs of one parent go in together; a parent always precedes its children.
    auto from = pending.begin();
    // Nodes whose parents are root, root, A, A, root go in as three batches of two, two and one,
    // which keeps the order of insertion.
    while (from != pending.end()) {
        const TreeNode* parent = (*from)->parent;
        const auto to = std::find_if(
            from, pending.end(), [parent](const TreeNode* each) { return each->parent != parent; });
        showBatch(from, to);
        from = to;
    }
}

void TreeWindow::showBatch(std::vector<TreeNode*>::const_iterator from,
                           std::vector<TreeNode*>::const_iterator to) {
    // The items are built outside the widget and added in one call, so the view handles one
    // insertion per batch instead of one per row. The range must not be empty, since its first
    // node supplies the parent.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(to - from));
    for (auto it = from; it != to; ++it) {
        TreeNode& each = **it;
        auto* item = new NodeItem(each);
        item->setText(0, toQString(each.text));
        item->setIcon(0, icon(each.image, each.selectedImage));
        // Must be set before askChildren, which writes the indicator policy through it.
        each.shown = item;
        askChildren(each);
        items.push_back(item);
    }
    ++m_batches;
    const TreeNode* parent = (*from)->parent;
    if (parent == nullptr)
        m_tree->addTopLevelItems(items);
    else
        parent->shown->addChildren(items);
}

void TreeWindow::askChildren(TreeNode& node) {
    int flag = node.childrenFlag;
    // The answer is not stored in the node, so the owner is asked again on each call; invalidate
    // relies on this to bring the buttons up to date.
    if (flag == I_CHILDRENCALLBACK) {
        NMTVDISPINFO info;
        info.hwndFrom = nullptr;
        info.idFrom = UINT_PTR(id());
        info.code = TVN_GETDISPINFO;
        info.item.mask = TVIF_CHILDREN;
        info.item.hItem = node.handle;
        info.item.lParam = node.param;
        // Stands as the answer when the owner does not fill one in.
        info.item.cChildren = 0;
        // Sent and handled before the call returns, so info can live on the stack and hold the
        // reply.
        top().owner().SendMessage(WM_NOTIFY, WPARAM(id()), reinterpret_cast<LPARAM>(&info));
        flag = info.item.cChildren;
    }
    // A flag of 0 does not hide the button of a node that has children; it just leaves the
    // decision to whether any exist.
    node.shown->setChildIndicatorPolicy(flag != 0
                                            ? QTreeWidgetItem::ShowIndicator
                                            : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

const QIcon& TreeWindow::icon(int image, int selectedImage) {
    // Rows with the same pair of image numbers share one icon, so its pictures are scaled once. An
    // image number outside the list gives an empty icon, which is cached too; a bad selected
    // number leaves the icon with its normal picture alone.
    const auto key = std::make_pair(image, selectedImage);
    auto it = m_icons.find(key);
    if (it != m_icons.end()) return it->second;
    QIcon made;
    const int count = m_images ? int(m_images->images.size()) : 0;
    if (image >= 0 && image < count) {
        made.addPixmap(zoomedPicture(m_images->images[std::size_t(image)], zoom()));
        if (selectedImage >= 0 && selectedImage < count)
            made.addPixmap(zoomedPicture(m_images->images[std::size_t(selectedImage)], zoom()),
                           QIcon::Selected);
    }
    return m_icons.emplace(key, std::move(made)).first->second;
}

int TreeWindow::zoom() const {
    return top().zoom();
}

bool TreeWindow::itemRect(TreeNode& node, bool textOnly, CRect& rect) {
    // A node just inserted has no item before the flush, and its item has no position before the
    // layout below.
    flush();
    if (node.shown == nullptr) return false;
    m_tree->layOutNow();
    // The viewport is the client area; the frame around it is the control's border.
    const QRect cell = m_tree->visualItemRect(node.shown);
    // Fails for a row under a collapsed parent, which has no rectangle, and for one scrolled out
    // of view.
    if (!cell.isValid() || !cell.intersects(m_tree->viewport()->rect())) return false;
    const int z = zoom();
    const QRect host =
        textOnly ? cell : QRect(0, cell.top(), m_tree->viewport()->width(), cell.height());
    // QRect's right and bottom are the last pixels inside, CRect's are one past them. At zoom 2 a
    // row at host pixels 36 to 71 becomes 36 / 2 = 18 to 72 / 2 = 36.
    rect = CRect{host.left() / z, host.top() / z, (host.right() + 1) / z, (host.bottom() + 1) / z};
    return true;
}

void TreeWindow::invalidate(const CRect* rect) {
    flush();
    const int z = zoom();
    QWidget* viewport = m_tree->viewport();
    const QRect area =
        rect ? QRect(rect->left * z, rect->top * z, rect->Width() * z, rect->Height() * z)
             : viewport->rect();
    m_tree->layOutNow();
    // Starts at the row under the top of the area, clamped to 0 for a rectangle that begins above
    // the viewport, and goes down through the rows on view until one starts below the area. An
    // area under the last row finds no item and asks nothing.
    for (QTreeWidgetItem* item = m_tree->itemAt(QPoint(0, std::max(0, area.top())));
         item != nullptr && m_tree->visualItemRect(item).top() < area.bottom() + 1;
         item = m_tree->itemBelow(item)) {
        if (TreeNode* each = nodeOf(item)) askChildren(*each);
    }
    viewport->update(area);
}

void TreeWindow::repaintNow() {
    // Paints before it returns, where the update in invalidate leaves the painting to the loop.
    m_tree->viewport()->repaint();
}

HIMAGELIST TreeWindow::setImageList(HIMAGELIST list) {
    const HIMAGELIST previous = std::exchange(m_images, list);
    // The cached icons were made from the previous list and would otherwise be served for the same
    // numbers in the new one.
    m_icons.clear();
    return previous;
}

void TreeWindow::notifyExpanding(QTreeWidgetItem* item, UINT action) {
    TreeNode* expanding = nodeOf(item);
    if (expanding == nullptr) return;
    NMTREEVIEW info;
    info.idFrom = UINT_PTR(id());
    info.code = TVN_ITEMEXPANDING;
    info.action = action;
    // The handle and the parameter are what the message carries, and the mask says so.
    info.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    info.itemNew.hItem = expanding->handle;
    info.itemNew.lParam = expanding->param;
    top().owner().SendMessage(WM_NOTIFY, WPARAM(id()), reinterpret_cast<LPARAM>(&info));
    // What the handler inserted shows before the loop paints the expanded item.
    flush();
}

void TreeWindow::notifySelection() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    TreeNode* now = selected.isEmpty() ? nullptr : nodeOf(selected.front());
    // Stored before the message goes out, so if the handler changes the selection, the nested call
    // reports this node as the old one. The comparison below drops signals that leave the same
    // node selected.
    TreeNode* before = std::exchange(m_selected, now);
    if (now == before) return;
    NMTREEVIEW info;
    info.idFrom = UINT_PTR(id());
    info.code = TVN_SELCHANGED;
    info.action = TVC_UNKNOWN;
    info.itemOld.mask = info.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    // Either side can be missing: a first selection has no old node and a cleared one has no new
    // node. The parameter is then 0.
    info.itemOld.hItem = handleOf(before);
    info.itemOld.lParam = before ? before->param : 0;
    info.itemNew.hItem = handleOf(now);
    info.itemNew.lParam = now ? now->param : 0;
    top().owner().SendMessage(WM_NOTIFY, WPARAM(id()), reinterpret_cast<LPARAM>(&info));
}

}  // namespace ui_detail
