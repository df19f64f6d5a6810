/*
 * Lays the shop's models out in a row under one container and slides that container sideways so
 * that one model stands centred and enlarged. Init measures the spacing, places the items and sets
 * the scroll limits, so it has to follow the adding of items and precede any motion. Finger,
 * fling, snap, jump and scripted scroll then all move the row through Drag, which shifts the
 * container, works out the centred index and rescales around it. mTotalLeftOffset sums the travel
 * since the row was last centred, and the snap after a release uses it to find the nearest resting
 * place.
 */
#include "shop/view/ListControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"

namespace MoravelGame::Tools::Shop::View {

using platform::Vec3;

namespace {

// Every carousel shares one record of each item's own scale, taken the first
// time any carousel gets the item, so a model shown twice never grows twice.
using ScaleKey = std::pair<uint32_t, uint32_t>;
std::map<ScaleKey, Vec3>& ItemBaseScala() {
    static std::map<ScaleKey, Vec3> table;
    return table;
}
// Slot and generation together, so that an item created later in a reused slot does not inherit
// the old one's scale.
ScaleKey KeyOf(const IShopItem* item) {
    return {item->handle().slot, item->handle().generation};
}

PELLORA_STATIC_RESET({ ItemBaseScala().clear(); });

// True when a step of `step` from `remaining` would go past zero.
bool Overshoots(float remaining, float step) {
    // With 1 remaining, a step of 1.5 overshoots but a step of exactly 1 does not, since it lands
    // on zero.
    return (remaining > 0 && remaining - step < 0) || (remaining < 0 && remaining - step > 0);
}

}  // namespace

void ListControl::ResetStatics() {
    ItemBaseScala().clear();
}

void ListControl::Awake() {
    // Recorded once only: ResetControl may already have noted this place and then moved the
    // container, and noting it again would shift the drag limits.
    if (!mBaseRecorded) {
        mBasePos = transform().position();
        mBaseRecorded = true;
    }
    // A zero width keeps the earlier value instead of dividing by zero. Start and ResetControl
    // read the width again, so a size that is known later still reaches the finger code.
    if (platform::Screen::width() > 0)
        SCREEN_WIDTH_INVERSE = 1.0f / float(platform::Screen::width());
}

void ListControl::Start() {
    if (platform::Screen::width() > 0)
        SCREEN_WIDTH_INVERSE = 1.0f / float(platform::Screen::width());
}

// ---- the row -------------------------------------------------------------

void ListControl::AddItem(IShopItem* pItem) {
    if (!pItem) return;
    mItems.emplace_back(pItem);
    // Does nothing when the item is already recorded, so adding a model that is enlarged at that
    // moment does not make the enlarged size its base.
    ItemBaseScala().try_emplace(KeyOf(pItem), pItem->Trans().localScale());
}

void ListControl::AddItems(const std::vector<IShopItem*>& pItems) {
    for (IShopItem* item : pItems) AddItem(item);
}

void ListControl::RemoveItem(IShopItem* pItem) {
    if (!pItem) return;
    auto it = std::find_if(mItems.begin(), mItems.end(),
                           [&](const platform::Ref<IShopItem>& r) { return r.get() == pItem; });
    if (it != mItems.end()) mItems.erase(it);
}

void ListControl::RemoveItems(const std::vector<IShopItem*>& pItems) {
    for (IShopItem* item : pItems) RemoveItem(item);
}

void ListControl::ClearItems() {
    platform::Transform* home = nullptr;
    if (Shop* shop = Shop::Inst())
        if (ShopItems* models = shop->m_ItemModels.get()) home = &models->transform();
    if (!home && !Items().empty())
        platform::Debug::LogWarning(
            "ListControl: no shop item container to give the models back to");
    for (IShopItem* item : Items()) {
        item->Trans().gameObject().SetActive(false);
        if (home) item->Trans().SetParent(home, true);
        // Comes after the re-parenting, so the recorded base scale is what the model is left with.
        ResetItemScale(item);
    }
    mItems.clear();
}

const std::vector<IShopItem*>& ListControl::Items() const {
    // Rebuilt only when the row changed, so a caller walking the list may call
    // back into the carousel without the list shifting under it.
    size_t live = 0;
    bool same = true;
    for (const platform::Ref<IShopItem>& r : mItems)
        if (IShopItem* item = r.get()) {
            same = same && live < mItemView.size() && mItemView[live] == item;
            ++live;
        }
    // The count catches items lost from the end: a view of A, B, C against live A, B matches item
    // by item, but 2 is not 3, so the view is rebuilt.
    if (same && live == mItemView.size()) return mItemView;
    mItemView.clear();
    for (const platform::Ref<IShopItem>& r : mItems)
        if (IShopItem* item = r.get()) mItemView.push_back(item);
    return mItemView;
}

int ListControl::IndexOf(const IShopItem* pItem) const {
    const std::vector<IShopItem*>& items = Items();
    auto it = std::find(items.begin(), items.end(), pItem);
    return it == items.end() ? -1 : int(it - items.begin());
}

IShopItem* ListControl::ItemAt(int index) const {
    const std::vector<IShopItem*>& items = Items();
    return index >= 0 && index < int(items.size()) ? items[size_t(index)] : nullptr;
}

IShopItem* ListControl::CurrentItem() const {
    // Indexes count live items only, so when a model earlier in the row is destroyed the same
    // index means the next one along.
    return ItemAt(mLeftScrolledCount);
}

void ListControl::ResetItemScale(IShopItem* pItem) {
    if (!pItem) return;
    auto it = ItemBaseScala().find(KeyOf(pItem));
    if (it != ItemBaseScala().end()) pItem->Trans().setLocalScale(it->second);
}

// ---- showing ---------------------------------------------------------------

void ListControl::Init() {
    // The reset has to come first: it measures the spacing used by the limits below and moves the
    // container to its start before items are attached to it at their world positions.
    ResetControl();
    PositionItems();
    const float n = float(Items().size());
    // With a spacing of 4 and 3 items, the row may shift from 3.9 right to 11.9 left of its base.
    // The 0.1 keeps the place one whole spacing beyond either end out of reach, so the snap cannot
    // settle where there is no item.
    mMinScrollDistance = 0.1f - mItemWidthInPixels;
    mMaxScrollDistance = mItemWidthInPixels * n - 0.1f;
    gameObject().SetActive(true);
}

void ListControl::Show() {
    Init();
    gameObject().SetActive(true);
}

void ListControl::Hide() {
    // Emptied before the reset, so if the index goes back to 0 here, CurrentItemChanged is raised
    // with null.
    ClearItems();
    ResetControl();
    gameObject().SetActive(false);
}

Vec3 ListControl::ScreenToWorld(float x, float y, float z) const {
    platform::Camera* cam = m_Camera.get();
    return cam ? cam->ScreenToWorldPoint({x, y, z}) : Vec3(0);
}

void ListControl::ResetControl() {
    if (!mBaseRecorded) {  // reset before the container ever woke
        mBasePos = transform().position();
        mBaseRecorded = true;
    }
    // Stopped before the container is put back, so that no running motion drags the row away from
    // its start.
    StopRoutine(mRunning.doDrag);
    StopRoutine(mRunning.continueDrag);
    StopRoutine(mRunning.rejust);
    mPointerHeld = false;
    if (platform::Screen::width() > 0)
        SCREEN_WIDTH_INVERSE = 1.0f / float(platform::Screen::width());

    const float w = float(platform::Screen::width());
    const float y = float(platform::Screen::height()) * 0.5f;
    mSpacingUsable = false;
    if (platform::Camera* cam = m_Camera.get()) {
        const float z = cam->nearClipPlane + m_ItemZBeforeCamera;
        const float d =
            ScreenToWorld((m_ItemWidth + 0.5f) * w, y, z).x - ScreenToWorld(w * 0.5f, y, z).x;
        // Every motion divides by d and the snap counts down in steps of d.
        if (m_ItemWidth > 0 && d > 0 && std::isfinite(d)) {
            // A world distance, despite the name: m_ItemWidth is a share of the screen width. With
            // a share of 0.5 and d of 4, one screen is 8 world units wide.
            mItemWidthInPixels = d;
            ITEM_WIDTH_INVERSE = 1.0f / d;
            mScreenWidthInPixels = d / m_ItemWidth;
            mSpacingUsable = true;
        } else {
            platform::Debug::LogError(
                fmt::format("ListControl: item spacing {} (item width {}) is not positive; the row "
                            "will not move",
                            d, m_ItemWidth));
        }
    } else {
        platform::Debug::LogError("ListControl: no camera set; the row will not move");
    }

    SetLeftScrolledCount(0);
    mTotalLeftOffset = 0;
    transform().setPosition({0, 1, 0});
    mItemOnShow = nullptr;
    // A stopped DoDrag never reaches its own clearing of this flag, and while it stays set Update
    // ignores the finger.
    mScrolling = false;
}

void ListControl::PositionItems() {
    platform::Camera* cam = m_Camera.get();
    if (!cam) return;
    const float w = float(platform::Screen::width());
    const float y = float(platform::Screen::height()) * 0.5f;
    const float z = cam->nearClipPlane + m_ItemZBeforeCamera;
    const std::vector<IShopItem*>& items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        platform::Transform& t = items[i]->Trans();
        // On a screen 1000 wide with an item width of 0.5, item 2 goes to screen x 1500, beyond
        // the right edge, until the row is scrolled left.
        t.setPosition(ScreenToWorld(w * 0.5f + m_ItemWidth * (float(i) * w), y, z));
        t.SetParent(&transform(), true);
        t.gameObject().SetActive(true);
    }
}

// ---- motion ----------------------------------------------------------------

bool ListControl::CheckDragEnabled(float offset) const {
    const float x = transform().position().x - offset;
    // Written so that a NaN offset fails too.
    return x >= mBasePos.x - mMaxScrollDistance && x <= mBasePos.x - mMinScrollDistance;
}

void ListControl::Drag(float offset) {
    // A step that would leave the limits is refused whole, not shortened. A positive offset moves
    // the row left, towards later items.
    if (!mSpacingUsable || !CheckDragEnabled(offset)) return;
    mTotalLeftOffset += offset;
    Vec3 p = transform().position();
    p.x -= offset;
    transform().setPosition(p);
    // Reads the position just set, and ScaleAround needs the index it finds, so this order
    // matters.
    UpdateScrollCountOnDrag();
    ScaleAround(mLeftScrolledCount);
}

void ListControl::UpdateScrollCountOnDrag() {
    const float d = mItemWidthInPixels;
    const float dx = transform().position().x - mBasePos.x;
    // Nearest item, an exact half going towards the start.
    int k = int(std::trunc(dx / d));
    // With d 4 and dx -6.5, k is -1 and r is -2.5, so k becomes -2 and item 2 is centred. At dx
    // -6, r is exactly -2 and item 1 stays.
    const float r = dx - d * float(k);
    if (r > d * 0.5f)
        ++k;
    else if (r < -d * 0.5f)
        --k;
    const int n = int(Items().size());
    // Clamped because the row may be pulled almost a full spacing past either end, where the
    // nearest place holds no item.
    const int index = n == 0 ? 0 : std::min(std::max(-k, 0), n - 1);
    SetLeftScrolledCount(index);
}

// Only the nearest item and its two neighbours can lie within one spacing of the centre. Past
// either end ItemAt gives null, which CaculateScale ignores.
void ListControl::ScaleAround(int index) {
    CaculateScale(ItemAt(index - 1));
    CaculateScale(ItemAt(index));
    CaculateScale(ItemAt(index + 1));
}

void ListControl::CaculateScale(IShopItem* pItem) {
    if (!pItem || !mSpacingUsable) return;
    auto it = ItemBaseScala().find(KeyOf(pItem));
    if (it == ItemBaseScala().end()) return;
    const float w = float(platform::Screen::width());
    const float h = float(platform::Screen::height());
    const float centre = ScreenToWorld(w * 0.5f, h * 0.5f, 0).x;
    const float dist = std::fabs(pItem->Trans().position().x - centre);
    const float d = mItemWidthInPixels;
    // Falls off linearly from the centre: with an increment of 0.4 the factor is 1.4 at the
    // centre, 1.2 half a spacing away and 1 from a full spacing on. It multiplies the base scale,
    // so repeated calls do not add up.
    const float factor = dist < d ? 1 + m_ScaleIncrement * (1 - dist / d) : 1.0f;
    pItem->Trans().setLocalScale(it->second * factor);
}

// ---- centred item ----------------------------------------------------------

void ListControl::SetLeftScrolledCount(int value) {
    if (value == mLeftScrolledCount) return;
    mLeftScrolledCount = value;
    // Sounds for each new index, so a slow drag across three items plays three times while a
    // single long jump plays once.
    PlayAudio();
    OnCurrentItemChanged(CurrentItem());
}

void ListControl::SetItemOnShow(IShopItem* value) {
    if (mItemOnShow.get() == value) return;
    mItemOnShow = value;
    // Reached when a fling has ended, so characters merely passed over stay silent, as do locked
    // ones.
    if (value && value->IsActivated()) value->PlayAudio();
}

void ListControl::OnCurrentItemChanged(IShopItem* pItem) {
    CurrentItemChanged.Raise(pItem);
}

void ListControl::PlayAudio() {
    if (Shop* shop = Shop::Inst()) shop->PlayAudio(m_Audio);
}

float ListControl::ScreenToView(platform::Camera* pCamera, float pZBeforeCamera, float pLength) {
    if (!pCamera) return 0;
    const float y = float(platform::Screen::height()) * 0.5f;
    const float z = pCamera->nearClipPlane + pZBeforeCamera;
    // Taking the difference of two points leaves a pure length, free of where the viewport begins.
    return pCamera->ScreenToViewportPoint({pLength, y, z}).x -
           pCamera->ScreenToViewportPoint({0, y, z}).x;
}

void ListControl::ScrollToItem(IShopItem* pItem) {
    IShopItem* cur = CurrentItem();
    if (!pItem) pItem = ItemAt(0);
    if (!pItem) {
        platform::Debug::LogWarning("ListControl: ScrollToItem on an empty row");
        return;
    }
    if (pItem == cur) {
        // Init neither enlarges the first item nor announces it when the index was already 0, so a
        // jump to the item already centred still has to do both.
        CaculateScale(cur);
        OnCurrentItemChanged(pItem);
        return;
    }
    const int a = IndexOf(pItem);
    if (a < 0) {
        platform::Debug::LogWarning(
            fmt::format("ListControl: ScrollToItem: {} is not on the row", pItem->Name()));
        return;
    }
    int delta;
    if (cur) {
        delta = a - IndexOf(cur);
        if (delta == 0) {
            CaculateScale(cur);
            OnCurrentItemChanged(pItem);
            return;
        }
    } else {
        delta = a == 0 ? -1 : a;
    }
    // Counted in whole spacings from the current item, so the row should be resting on it: from
    // item 1 to item 3 with d 4 is a drag of 8. Nothing is then left to snap, hence the zero
    // below.
    Drag(mItemWidthInPixels * float(delta));
    mTotalLeftOffset = 0;
    OnCurrentItemChanged(pItem);
}

// ---- finger ----------------------------------------------------------------

void ListControl::Update() {
    if (!m_EnableDrag || mScrolling || !mSpacingUsable) return;
    if (platform::Input::GetMouseButtonDown(0)) ProcessPointerDown();
    // A gesture that began before the row was shown (the press that opened
    // the screen) is not ours to fling.
    if (!mPointerHeld) return;
    // Press and release are tested separately, so a tap that begins and ends within one frame
    // still gets its release.
    if (platform::Input::GetMouseButton(0)) ProcessPointerPress();
    if (platform::Input::GetMouseButtonUp(0)) ProcessPointerUp();
}

void ListControl::ProcessPointerDown() {
    // Catching a moving row leaves mTotalLeftOffset alone: it still holds the distance from the
    // last resting place, which the next snap needs.
    StopRoutine(mRunning.continueDrag);
    StopRoutine(mRunning.rejust);
    mMouseDownPosition = platform::Input::mousePosition();
    mMousePos = mMouseDownPosition;
    mPointerDownTime = platform::Time::time();
    mDragSpeed = 0;
    mPointerHeld = true;
}

void ListControl::ProcessPointerPress() {
    const Vec3 p = platform::Input::mousePosition();
    // Pixels become world units by way of the screen's share: 250 pixels to the left on a screen
    // 1000 wide that spans 8 units gives 2, moving the row left with the finger.
    if (p.x != mMousePos.x) Drag((mMousePos.x - p.x) * SCREEN_WIDTH_INVERSE * mScreenWidthInPixels);
    mMousePos = p;
}

void ListControl::ProcessPointerUp() {
    mPointerHeld = false;
    mMouseUpPosition = platform::Input::mousePosition();
    mPointerUpTime = platform::Time::time();
    // The fling takes the average speed of the whole gesture: 2 units in 0.25 seconds give 8 per
    // second, and holding still before release lowers it.
    const float distance =
        (mMouseDownPosition.x - mMouseUpPosition.x) * SCREEN_WIDTH_INVERSE * mScreenWidthInPixels;
    const float duration = mPointerUpTime - mPointerDownTime;
    // A gesture of no duration has no speed the fling can use: infinite fails
    // the bounds, NaN the speed test, as a division by zero would give.
    if (duration > 0)
        mDragSpeed = distance / duration;
    else if (distance == 0)
        mDragSpeed = std::numeric_limits<float>::quiet_NaN();
    else
        mDragSpeed = std::copysign(std::numeric_limits<float>::infinity(), distance);
    AfterDrag();
}

void ListControl::AfterDrag() {
    // On an empty row with d 4 the limits run from 0.1 to 3.9 right of the base, so a row at its
    // base fails and no routine is started.
    if (!CheckDragEnabled(0)) return;
    StopRoutine(mRunning.continueDrag);
    mRunning.continueDrag = StartCoroutine(ContinueDrag());
}

void ListControl::StopRoutine(platform::RoutineHandle& h) {
    if (h) StopCoroutine(h);
    h = {};
}

bool ListControl::IsSettling() const {
    const platform::RoutineScheduler& s = gameObject().scene().routines();
    // A finger drag or a scripted scroll does not count as settling.
    return s.IsRunning(mRunning.continueDrag) || s.IsRunning(mRunning.rejust);
}

// ---- routines --------------------------------------------------------------

platform::Routine ListControl::ContinueDrag() {
    // The slow-down is per frame, not per second.
    float s = std::fabs(mDragSpeed);
    while (s > SPEED_CONTINUE_SCROLL_MIN) {
        const float step = mDragSpeed * platform::Time::deltaTime();
        // Drag would refuse this step silently, so the fling ends here and the snap takes over. An
        // infinite speed also leaves the loop at this point.
        if (!CheckDragEnabled(step)) break;
        Drag(step);
        mDragSpeed += mDragSpeed > 0 ? -ACCELERATION_SCROLL : ACCELERATION_SCROLL;
        s = std::fabs(mDragSpeed);
        co_await platform::WaitForEndOfFrame{};
    }
    SetItemOnShow(CurrentItem());
    // A plain tap on a centred row has no travel and needs no snap. The snap has its own handle so
    // that a new press can stop it, and it is awaited so that this routine lasts until the row
    // rests.
    if (mTotalLeftOffset != 0) {
        mRunning.rejust = StartCoroutine(RejustItemToCenter());
        co_await mRunning.rejust;
    }
}

platform::Routine ListControl::RejustItemToCenter() {
    const float d = mItemWidthInPixels;
    const float T = mTotalLeftOffset;
    // How far past the last item passed, in the direction of travel.
    float c = std::fabs(T);
    while (c > d) c -= d;
    // With d 4, a travel of 9 leaves r 1 and the row goes back by 1; a travel of 7 leaves r 3 and
    // it goes on by 1, to 8.
    const float r = T > 0 ? c : -c;

    float target;
    if (c > d * 0.5f) {
        target = (r > 0 ? d : -d) - r;
        // Pulled 3 past the last of 3 items, the row is 11 left of its base; going on by 1 would
        // make 12, over the limit of 11.9, so it returns by 3.
        if (!CheckDragEnabled(target)) target = -r;
    } else {
        target = -r;
    }
    float remaining = target;
    const float total = target;
    const float topSpeed = std::fabs(target) * ITEM_WIDTH_INVERSE * SPEED_REJUST;
    const float epsilon = d * SNAP_EPSILON;

    for (;;) {
        if (std::fabs(remaining) <= epsilon) {
            // Land exactly rather than creep on below a pixel.
            if (remaining != 0) Drag(remaining);
            mTotalLeftOffset = 0;
            co_return;
        }
        // Slows in proportion to the distance left, so halfway there it runs at half the top
        // speed. The division is by a total that is not zero, as a zero target has already left
        // the loop.
        const float speed = std::copysign(
            topSpeed * std::min(1.0f, std::fabs(remaining) / std::fabs(total)), remaining);
        float step = speed * platform::Time::deltaTime();
        // After a long frame the row lands on the target instead of passing it and swinging back.
        if (Overshoots(remaining, step)) step = remaining;
        Drag(step);
        // Counted down even when Drag refuses the step, so a refusal cannot keep this loop
        // waiting.
        remaining -= step;
        co_await platform::WaitForEndOfFrame{};
    }
}

void ListControl::StartDoDrag(float pLeftScrollDistance, float pSpeed) {
    StopRoutine(mRunning.doDrag);
    mRunning.doDrag = StartCoroutine(DoDrag(pLeftScrollDistance, pSpeed));
}

platform::Routine ListControl::DoDrag(float pLeftScrollDistance, float pSpeed) {
    // The speed always runs towards the distance left, so a sign slip or a
    // zero speed cannot keep the finger locked out for good.
    const float speed = std::fabs(pSpeed);
    if (!(speed > 0) || !std::isfinite(speed) || !std::isfinite(pLeftScrollDistance)) {
        if (pLeftScrollDistance != 0)
            platform::Debug::LogWarning(
                fmt::format("ListControl: scripted scroll of {} at speed {} cannot move",
                            pLeftScrollDistance, pSpeed));
        // StartDoDrag may have stopped an earlier scroll that had set this flag, so it is cleared
        // on this path as well.
        mScrolling = false;
        co_return;
    }
    mScrolling = true;
    float remaining = pLeftScrollDistance;
    for (;;) {
        if (remaining == 0) {
            mScrolling = false;
            co_return;
        }
        // A distance of 5 at speed 10 with frames of 0.2 seconds moves 2, 2 and then the last 1.
        // The finger is let in again one frame later, when the loop finds nothing remaining.
        const float step = std::copysign(speed, remaining) * platform::Time::deltaTime();
        float move;
        if (Overshoots(remaining, step)) {
            move = remaining;
            remaining = 0;
        } else {
            move = step;
            remaining -= step;
        }
        Drag(move);
        co_await platform::WaitForEndOfFrame{};
    }
}

}  // namespace MoravelGame::Tools::Shop::View
