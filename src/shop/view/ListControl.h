#pragma once
// The shop's item carousel: the characters stand in a row in front of the shop
// camera with one of them centred. A finger drags the row one to one; on
// release it keeps the swipe's speed, slows down per frame and then eases the
// nearest item into the centre. The centred item is drawn larger, a tick marks
// each change of the centred item and an owned item coming to rest plays its
// own sound.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shop/IShopItem.h"
#include "shop/ShopEvent.h"

namespace platform {
class Camera;
}  // namespace platform

namespace MoravelGame::Tools::Shop::View {

class ListControl : public platform::Behaviour<ListControl> {
  public:
    // Fling slow-down per frame, fling stop speed, snap speed factor.
    static constexpr float ACCELERATION_SCROLL = 0.2f;
    static constexpr float SPEED_CONTINUE_SCROLL_MIN = 1.0f;
    static constexpr float SPEED_REJUST = 16.0f;
    // The snap lands once what remains is below this fraction of the spacing,
    // far below a pixel; the proportional approach would otherwise creep on.
    static constexpr float SNAP_EPSILON = 1e-4f;

    ListControl() = default;
    ListControl(const ListControl& other) = default;
    ~ListControl() override = default;

    // Set in the scene.
    platform::Ref<platform::Camera> m_Camera;
    // Depth of the row in front of the camera's near clip plane.
    float m_ItemZBeforeCamera = 10;
    // Extra scale of the centred item: 0.6 draws it 1.6 times its own size.
    float m_ScaleIncrement = 0.6f;
    // Spacing of the items as a fraction of the screen width; must be > 0.
    float m_ItemWidth = 0.5f;
    bool m_EnableDrag = true;
    // The tick played when the centred item changes.
    platform::AudioClipPtr m_Audio;

    ShopEvent<IShopItem*> CurrentItemChanged;

    // Filling the row. An item's own scale is recorded the first time any
    // carousel gets it, so scaling never compounds.
    void AddItem(IShopItem* pItem);
    void AddItems(const std::vector<IShopItem*>& pItems);
    void RemoveItem(IShopItem* pItem);
    void RemoveItems(const std::vector<IShopItem*>& pItems);
    // Gives every model back to the shop's item container, hidden and at its
    // own scale, and empties the row.
    void ClearItems();

    // Reset, lay out, set the bounds, show the container.
    void Init();
    void Show();
    void Hide();
    // Centres an item at once (none: the first one).
    void ScrollToItem(IShopItem* pItem);
    void ResetItemScale(IShopItem* pItem);

    // The centred item, or none on an empty row.
    IShopItem* CurrentItem() const;
    int LeftScrolledCount() const { return mLeftScrolledCount; }
    // A change ticks and raises CurrentItemChanged.
    void SetLeftScrolledCount(int value);
    // The item that last came to rest in the centre.
    IShopItem* ItemOnShow() const { return mItemOnShow.get(); }
    // A change to an owned item plays that item's own sound.
    void SetItemOnShow(IShopItem* value);
    bool EnableDrag() const { return m_EnableDrag; }
    void SetEnableDrag(bool value) { m_EnableDrag = value; }
    void PlayAudio();

    // Viewport x covered by pLength screen pixels at that depth before the camera.
    static float ScreenToView(platform::Camera* pCamera, float pZBeforeCamera, float pLength);

    // Scripted scroll by a distance at a speed; finger input waits meanwhile.
    void StartDoDrag(float pLeftScrollDistance, float pSpeed);

    // The items on the row, left to right (those whose model is gone dropped).
    const std::vector<IShopItem*>& Items() const;

    virtual void OnCurrentItemChanged(IShopItem* pItem);

    // World distance between neighbouring items (d), from the last reset.
    float ItemSpacing() const { return mItemWidthInPixels; }
    float TotalLeftOffset() const { return mTotalLeftOffset; }
    bool IsScrolling() const { return mScrolling; }
    // Whether the fling or the snap is still moving the row.
    bool IsSettling() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The item → own scale table is shared by every carousel of the process.
    static void ResetStatics();

  private:
    // Handles of the running routines; a copied carousel starts with none.
    struct Running {
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
        platform::RoutineHandle doDrag, continueDrag, rejust;
    };

    void ResetControl();
    void PositionItems();
    bool CheckDragEnabled(float offset) const;
    void Drag(float offset);
    void UpdateScrollCountOnDrag();
    void CaculateScale(IShopItem* pItem);
    void ScaleAround(int index);
    // False (and logged) when d cannot be used, so nothing loops on it.
    bool HasUsableSpacing() const;
    int IndexOf(const IShopItem* pItem) const;
    IShopItem* ItemAt(int index) const;
    platform::Vec3 ScreenToWorld(float x, float y, float z) const;

    void ProcessPointerDown();
    void ProcessPointerPress();
    void ProcessPointerUp();
    void AfterDrag();
    void StopRoutine(platform::RoutineHandle& h);

    platform::Routine ContinueDrag();
    platform::Routine RejustItemToCenter();
    platform::Routine DoDrag(float pLeftScrollDistance, float pSpeed);

    std::vector<platform::Ref<IShopItem>> mItems;
    mutable std::vector<IShopItem*> mItemView;
    float mItemWidthInPixels = 1;
    float ITEM_WIDTH_INVERSE = 0;
    float mScreenWidthInPixels = 0;
    float SCREEN_WIDTH_INVERSE = 0;
    int mLeftScrolledCount = 0;
    float mTotalLeftOffset = 0;
    platform::Vec3 mBasePos{0};
    float mMinScrollDistance = 0;
    float mMaxScrollDistance = 0;
    platform::Vec3 mMouseDownPosition{0};
    platform::Vec3 mMouseUpPosition{0};
    platform::Vec3 mMousePos{0};
    float mPointerDownTime = 0;
    float mPointerUpTime = 0;
    float mDragSpeed = 0;
    platform::Ref<IShopItem> mItemOnShow;
    bool mScrolling = false;
    bool mBaseRecorded = false;
    bool mSpacingUsable = false;
    // This carousel saw the press of the gesture now under way.
    bool mPointerHeld = false;
    Running mRunning;

  public:
    static constexpr auto kBindings = platform::BindingTable<ListControl>({
        platform::Field<&ListControl::m_Camera>("m_Camera"),
        platform::Field<&ListControl::mItems>("mItems"),
        platform::Field<&ListControl::mItemOnShow>("mItemOnShow"),
    });
};

}  // namespace MoravelGame::Tools::Shop::View
