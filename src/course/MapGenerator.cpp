/*
 * Lays floors, walls, spikes and windows on the course grid with pieces from the pool, and settles
 * for each piece whether it is attached now or later. The shape routines end in PlacePiece, which
 * queues a piece when spreading is on and CanWait agrees, and otherwise passes it to
 * PlacePieceNow. MapControl calls PlaceQueued to drain the queue from queueHead_ on. waiting_
 * holds the number of queued pieces per parent, from which each piece gets its sibling index, so
 * the queue and these counts must change together.
 */
#include "course/MapGenerator.h"

#include <stdexcept>
#include <string>

#include "course/ObjectLoader.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

using platform::GameObject;
using platform::Transform;

ObjectLoader& MapGenerator::Loader() {
    ObjectLoader* loader = ObjectLoader::getInstance();
    if (!loader) throw std::runtime_error("[MapGenerator]no ObjectLoader in the scene");
    return *loader;
}

namespace {

// A piece can wait in its pool node when nothing of it acts before it is in
// place: still under its node, its collider off (it is opened later), and no
// effect or sound to start.
bool CanWait(GameObject& piece, const ObjectLoader& pool) {
    const Transform& t = piece.transform();
    // A piece that already left the shared node parent, or that has more than three children, is
    // placed at once.
    if (!t.parent() || t.parent() != pool.GET_OBJ_tempParent.get() || t.childCount() > 3)
        return false;
    // Just the first child is checked for a collider. One that is already enabled would be solid
    // at the wrong place while the piece waits.
    if (t.childCount() > 0)
        if (auto* box = t.GetChild(0)->gameObject().GetComponent<platform::BoxCollider>())
            return !box->enabled();
    return true;
}

}  // namespace

void MapGenerator::Awake() {
    gameObject().scene().StockParents(kContainerStock, kContainerRoom);
    // The reserve keeps queueing from allocating during a run. Placed entries count towards the
    // 1024 too, as they leave the vector only once the whole queue is drained.
    queue_.reserve(1024);
    waiting_.reserve(16);
}

// Finds the count for parent, or adds one at zero. The reference points into waiting_ and is void
// after the next insertion, so the caller raises it at once; a count left at zero would break the
// rule that listed parents have queued pieces.
int& MapGenerator::WaitingFor(const Transform* parent) {
    for (Waiting& w : waiting_)
        if (w.parent == parent) return w.count;
    waiting_.push_back({parent, 0});
    return waiting_.back().count;
}

void MapGenerator::PlacePiece(GameObject* piece, float x, float y, Transform* parent) {
    if (spreadPlacement && parent) {
        ObjectLoader& pool = Loader();
        if (CanWait(*piece, pool)) {
            // The hold lasts until PlaceQueued releases the same node, which it finds as the
            // piece's parent.
            pool.Hold(*piece->transform().parent());
            int& waiting = WaitingFor(parent);
            // The index counts the children present plus those still queued: with 3 attached and 2
            // waiting, this piece gets index 5. The count is raised only afterwards, or the index
            // would be one too high.
            queue_.push_back({piece, piece, x, y, parent, parent, parent->childCount() + waiting});
            ++waiting;
            return;
        }
    }
    PlacePieceNow(piece, x, y, parent);
}

void MapGenerator::PlacePieceNow(GameObject* piece, float x, float y, Transform* parent) {
    // After the pieces queued for the same parent, which go in before it when
    // their turn comes; the order of the pool's nodes is kept either way.
    tempUseVector.x = x;
    tempUseVector.y = y;
    tempUseVector.z = 0;
    // The world position is set before attaching, and SetParent keeps it. A piece for x 43 under a
    // container at x 40 thus ends up at local x 3.
    piece->transform().setPosition(tempUseVector);
    piece->transform().SetParent(parent, true);
}

// Earlier pieces are placed as well, so the order holds. With queueHead_ at 10 and the piece found
// at 12, three are placed; a piece that is not queued changes nothing.
void MapGenerator::PlaceQueuedThrough(const GameObject* piece) {
    for (size_t i = queueHead_; i < queue_.size(); ++i)
        if (queue_[i].raw == piece) {
            PlaceQueued(int(i - queueHead_ + 1));
            return;
        }
}

void MapGenerator::PlaceQueued(int count) {
    ObjectLoader* pool = nullptr;
    // A count of 0 places nothing, while a negative one counts away from zero and so lets the
    // queue run empty.
    while (queueHead_ < queue_.size() && count-- != 0) {
        // The head moves on before any check, so an entry whose piece or stretch is gone is used
        // up too. The reference stays valid because PlacePieceNow adds nothing to the queue;
        // PlacePiece here could queue the piece again.
        Queued& q = queue_[queueHead_++];
        // The count drops even when the piece turns out to be gone. The raw address is compared
        // because the parent's reference may be empty by now.
        for (size_t i = 0; i < waiting_.size(); ++i)
            if (waiting_[i].parent == q.rawParent) {
                if (--waiting_[i].count == 0) {
                    // The order of the counts has no meaning, so the last one fills the gap.
                    waiting_[i] = waiting_.back();
                    waiting_.pop_back();
                }
                break;
            }
        GameObject* piece = q.piece.get();
        if (!piece) continue;
        // The node is read before placing, since attaching the piece to its stretch replaces this
        // parent.
        Transform* node = piece->transform().parent();
        if (!pool) pool = &Loader();
        // Its stretch gone meanwhile: it stays in the pool, free again.
        if (Transform* parent = Live(q.parent)) {
            // Attaching appends the piece at the end. Say a stretch has 3 children and A waits
            // with index 3: if C is attached at once it takes slot 3, A then lands at 4 and is
            // moved to 3, which pushes C back to 4.
            PlacePieceNow(piece, q.x, q.y, parent);
            // Pieces placed at once meanwhile were meant to come after it.
            if (piece->transform().GetSiblingIndex() != q.index)
                piece->transform().SetSiblingIndex(q.index);
        }
        if (node) pool->Release(*node);
    }
    // Indices restart only when nothing is left, so entries never shift while the head points
    // among them. Clearing keeps the reserved storage.
    if (queueHead_ == queue_.size()) {
        queue_.clear();
        queueHead_ = 0;
        waiting_.clear();
    }
}

void MapGenerator::GenerateFloor(std::int32_t startI, float startJ, std::int32_t width,
                                 Transform* parent) {
    ObjectLoader& pool = Loader();
    GameObject* slab = nullptr;
    switch (width) {
        case 1:
            slab = pool.getFloor();
            break;
        case 2:
            slab = pool.getFloor2();
            break;
        case 3:
            slab = pool.getFloor3();
            break;
        case 4:
            slab = pool.getFloor4();
            break;
        case 5:
            slab = pool.getFloor5();
            break;
        case 6:
            slab = pool.getFloor6();
            break;
        case 7:
            slab = pool.getFloor7();
            break;
        case 8:
            slab = pool.getFloor8();
            break;
        case 9:
            slab = pool.getFloor9();
            break;
        case 10:
            slab = pool.getFloor10();
            break;
        case 11:
            slab = pool.getFloor11();
            break;
        case 12:
            slab = pool.getFloor12();
            break;
        case 13:
            slab = pool.getFloor13();
            break;
        case 25:
            slab = pool.getFloor25();
            break;
        default:
            break;
    }
    // The slab goes to the first cell whatever its width. A width of zero or less has no slab
    // either: it is logged below and the loop builds nothing.
    if (slab) {
        PlacePiece(slab, float(startI), startJ, parent);
        return;
    }
    // No slab of that width: one cell at a time.
    NxDebug::LogError("[MapGenerator]需要" + std::to_string(width) + "长度的地面");
    for (std::int32_t i = 0; i < width; ++i)
        PlacePiece(pool.getFloor(), float(startI + i), startJ, parent);
}

void MapGenerator::GenerateWall(std::int32_t startI, float startJ, std::int32_t width,
                                std::int32_t height, Transform* parent) {
    ObjectLoader& pool = Loader();
    // Columns go left to right, each from the bottom up. This order matters to MapControl, whose
    // clean-up looks at the first few children of a stretch and so meets the leftmost pieces
    // first.
    for (std::int32_t i = 0; i < width; ++i)
        for (std::int32_t j = 0; j < height; ++j)
            PlacePiece(pool.getRandomWall(), float(startI + i), startJ + float(j), parent);
}

void MapGenerator::GenerateWallWithTop(std::int32_t startI, float startJ, std::int32_t width,
                                       std::int32_t height, Transform* parent) {
    if (width != 1 || height < kTopMinHeight) {
        GenerateWall(startI, startJ, width, height, parent);
        return;
    }
    // For height 7 from row 0, walls fill rows 0 to 2 and the top piece is put at row 3, standing
    // for rows 3 to 6. Height 4 is still plain wall.
    GenerateWall(startI, startJ, 1, height - kTopCells, parent);
    PlacePiece(Loader().getTop(), float(startI), startJ + float(height - kTopCells), parent);
}

void MapGenerator::GenerateSpike(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                                 Transform* parent) {
    ObjectLoader& pool = Loader();
    for (std::int32_t i = 0; i < width; ++i)
        PlacePiece(pool.getSpike(), float(startI + i), float(startJ), parent);
}

void MapGenerator::GenerateWallWithWindow(std::int32_t startI, float startJ, std::int32_t width,
                                          std::int32_t height, Transform* parent) {
    ObjectLoader& pool = Loader();
    for (std::int32_t i = 0; i < width; ++i)
        for (std::int32_t j = 0; j < height; ++j) {
            // Windows need a wall cell on every side: a block 4 wide and 3 high has them at
            // columns 1 and 2 of row 1, and one less than 3 wide or high has none.
            const bool inside = i != 0 && i != width - 1 && j != 0 && j != height - 1;
            PlacePiece(inside ? pool.getWindow() : pool.getRandomWall(), float(startI + i),
                       startJ + float(j), parent);
        }
}

void MapGenerator::GenerateWaterFloor(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                                      Transform* parent) {
    // A different width is only logged and the same slab is still placed, so callers must plan for
    // its fixed width.
    if (width != kWaterFloorWidth) NxDebug::LogError("文件大小不对");
    PlacePiece(Loader().GetWaterFloor5(), float(startI), float(startJ), parent);
}

void MapGenerator::GenerateWallWithSpike(std::int32_t startI, std::int32_t startJ,
                                         std::int32_t width, std::int32_t height,
                                         Transform* parent) {
    GenerateWall(startI, float(startJ), width, height, parent);
    // The spikes come on top of the given height: a wall of height 3 from row 0 has them in row 3.
    GenerateSpike(startI, startJ + height, width, parent);
}

void MapGenerator::GenerateWallWithFloor(std::int32_t startI, std::int32_t startJ,
                                         std::int32_t width, std::int32_t height,
                                         Transform* parent) {
    // Here the floor counts as part of the height. Height 4 from row 0 gives a windowed block in
    // rows 0 to 2 and the floor in row 3; height 1 gives the floor alone.
    GenerateWallWithWindow(startI, float(startJ), width, height - 1, parent);
    GenerateFloor(startI, float(startJ + height - 1), width, parent);
}
