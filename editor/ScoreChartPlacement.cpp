// Where the score chart stands beside the editor.
#include "editor/ScoreChart.h"

#include <algorithm>
#include <optional>

namespace scorechart {
namespace {

// Pixels left between the editor's frame and every room beside, below or above it.
constexpr int gap = 8;

// Which edge of its room the chart is pushed against. The screen value stands for a whole other
// screen.
enum class Side { right, left, below, above, screen };

struct Room
{
    QRect area;
    Side side;
};

// The sizes a fit is judged by. The smallest size is already bounded to the opening size when it
// is built below.
struct Rule
{
    QRect editor;
    QSize opening;
    QSize smallest;
};

// When the room is narrower than the chart, high falls below low and the result is low, never an
// inverted clamp. For example, clampTo(50, 100, 80) gives 100.
int clampTo(int wanted, int low, int high)
{
    return std::clamp(wanted, low, std::max(low, high));
}

// The chart's place within the room when it is given the size.
QRect placedIn(const Room& room, const QSize& size, const QRect& editor)
{
    const QRect& a = room.area;
    // Keeps the chart level with the editor's top where the room allows. For example, with a room
    // from 0 to 1079, a height of 600 and the editor's top at 700, the chart's top is 480.
    const int levelY = clampTo(editor.top(), a.top(), a.bottom() + 1 - size.height());
    const int levelX = clampTo(editor.left(), a.left(), a.right() + 1 - size.width());
    switch (room.side) {
    case Side::right:
        return {QPoint(a.left(), levelY), size};
    case Side::left:
        // On the left side the chart's right edge meets the room's right edge, so it stays a gap
        // away from the editor.
        return {QPoint(a.right() + 1 - size.width(), levelY), size};
    case Side::below:
        return {QPoint(levelX, a.top()), size};
    case Side::above:
        return {QPoint(levelX, a.bottom() + 1 - size.height()), size};
    case Side::screen: {
        // On another screen the chart sits at that screen's edge facing the editor.
        const bool towardsLeft = a.center().x() < editor.center().x();
        return {QPoint(towardsLeft ? a.right() + 1 - size.width() : a.left(), levelY), size};
    }
    }
    return {};
}

bool clearOf(const QRect& place, const QList<QRect>& keepClear)
{
    return std::none_of(keepClear.begin(), keepClear.end(),
                        [&](const QRect& other) { return other.intersects(place); });
}

// The place in the room, moved along the side (down or up a side strip, across a strip above or
// below) just past a window it would cover, the nearest such place to the first one.
std::optional<QRect> clearPlace(const Room& room, const QRect& first, const QList<QRect>& keepClear)
{
    if (clearOf(first, keepClear))
        return first;
    // Strips below or above slide sideways, and side strips slide up or down.
    const bool across = room.side == Side::below || room.side == Side::above;
    std::optional<QRect> best;
    int bestDistance = 0;
    for (const QRect& other : keepClear) {
        const int after = across ? other.right() + 1 : other.bottom() + 1;
        // The chart is tried just past each window's far edge and just before its near edge. For
        // example, a window top of 200 and a chart height of 300 give a start of -100.
        const int before = across ? other.left() - first.width() : other.top() - first.height();
        for (const int start : {after, before}) {
            const QRect moved = across ? QRect(QPoint(start, first.top()), first.size())
                                       : QRect(QPoint(first.left(), start), first.size());
            // A slid place must stay inside the room and be clear of every window, not just the
            // one it passed.
            if (!room.area.contains(moved) || !clearOf(moved, keepClear))
                continue;
            const int distance =
                std::abs(across ? moved.left() - first.left() : moved.top() - first.top());
            // On equal distances the first one found is kept.
            if (!best || distance < bestDistance) {
                best = moved;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The chart in the room at its opening size, or shrunk to the room when allowed.
std::optional<QRect> fit(const Room& room, const Rule& rule, bool shrink,
                         const QList<QRect>& keepClear)
{
    // A room is invalid when the editor leaves no space on that side, for example an editor
    // touching the screen's right edge.
    if (!room.area.isValid())
        return std::nullopt;
    // When shrinking, an opening of 800×600 in a room 500 wide, with a smallest size of 400×300,
    // becomes 500×600 and fits. In a room 350 wide it is refused.
    const QSize size = shrink ? rule.opening.boundedTo(room.area.size()) : rule.opening;
    if (size.width() > room.area.width() || size.height() > room.area.height() ||
        size.width() < rule.smallest.width() || size.height() < rule.smallest.height())
        return std::nullopt;
    return clearPlace(room, placedIn(room, size, rule.editor), keepClear);
}

int areaOf(const QRect& r)
{
    return r.isValid() ? r.width() * r.height() : 0;
}

} // namespace

QRect placeBeside(const QRect& editorFrame, const QSize& openingFrame, const QSize& smallestFrame,
                  const QList<QRect>& screens, const QList<QRect>& keepClear)
{
    // With no screens the chart goes right of the editor, and nothing is checked.
    if (screens.isEmpty())
        return {editorFrame.topRight() + QPoint(1 + gap, 0), openingFrame};
    // The editor's screen is the one that holds most of it.
    const QRect screen = *std::max_element(screens.begin(), screens.end(), [&](auto a, auto b) {
        return areaOf(a.intersected(editorFrame)) < areaOf(b.intersected(editorFrame));
    });
    // Bounding keeps the smallest size from ever exceeding the opening size.
    const Rule rule{editorFrame, openingFrame, smallestFrame.boundedTo(openingFrame)};
    const Room right{{QPoint(editorFrame.right() + 1 + gap, screen.top()), screen.bottomRight()},
                     Side::right};
    const Room left{{screen.topLeft(), QPoint(editorFrame.left() - 1 - gap, screen.bottom())},
                    Side::left};
    const Room below{{QPoint(screen.left(), editorFrame.bottom() + 1 + gap), screen.bottomRight()},
                     Side::below};
    const Room above{{screen.topLeft(), QPoint(screen.right(), editorFrame.top() - 1 - gap)},
                     Side::above};
    const bool rightIsLarger = right.area.width() >= left.area.width();
    const bool belowIsLarger = below.area.height() >= above.area.height();
    QList<Room> others;
    for (const QRect& s : screens) {
        // Screens the editor overlaps are left out of the list of other screens.
        if (s != screen && !s.intersects(editorFrame))
            others << Room{s, Side::screen};
    }
    std::sort(others.begin(), others.end(), [&](const Room& a, const Room& b) {
        const auto distance = [&](const QRect& r) {
            return (r.center() - editorFrame.center()).manhattanLength();
        };
        return distance(a.area) < distance(b.area);
    });

    QList<std::pair<Room, bool>> order{{right, false}, {left, false}};
    for (const Room& other : others)
        order.append({other, false});
    order.append({rightIsLarger ? right : left, true});
    order.append({rightIsLarger ? left : right, true});
    order.append({belowIsLarger ? below : above, true});
    order.append({belowIsLarger ? above : below, true});
    for (const Room& other : others)
        order.append({other, true});

    // The first pass keeps the windows clear. The second pass has nothing to keep clear, so a
    // place over them is accepted.
    for (const QList<QRect>& clear : {keepClear, QList<QRect>()}) {
        for (const auto& [room, shrink] : order) {
            if (const std::optional<QRect> place = fit(room, rule, shrink, clear))
                return *place;
        }
    }
    // Nowhere: at the screen's edge on the roomier side, where the editor covers least of it.
    const int x = right.area.width() >= left.area.width()
                      ? screen.right() + 1 - openingFrame.width()
                      : screen.left();
    const int y =
        clampTo(editorFrame.top(), screen.top(), screen.bottom() + 1 - openingFrame.height());
    // A chart wider than the screen starts at the screen's left edge.
    return {QPoint(std::max(x, screen.left()), y), openingFrame};
}

QPoint placeBeside(const QRect& editorFrame, const QSize& frameSize, const QRect& screen)
{
    // With the smallest size equal to the frame size, shrinking can never change the size.
    return placeBeside(editorFrame, frameSize, frameSize, {screen}, {}).topLeft();
}

} // namespace scorechart
