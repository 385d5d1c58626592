/*
 * Writes furniture, shelf stock and delivery boxes to the key-value store and rebuilds them when
 * the scene starts. An object's index in Containers or Boxes is also its number in the save, so
 * both lists keep empty entries for records that could not be rebuilt. The Set methods write one
 * object under its number, and the Load methods read the records back through a SavedEntry that
 * collects the reason for a refusal. Furniture has to be rebuilt before shelf stock, because a
 * slot is found by its furniture's index.
 */
#include "store/GameStateSaver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "store/OrderHandler.h"
#include "store/ProductType.h"
#include "store/StockedShelfSlots.h"
#include "store/saved_entry.h"
#include "store/saved_total.h"
#include "store/store_save_keys.h"
#include "store/stored_value.h"

namespace rs {
namespace {

namespace K = StoreSaveKeys;

constexpr std::string_view kContainerFields[] = {K::P, K::PosX, K::PosY, K::PosZ, K::YAngle};
constexpr std::string_view kBoxFields[] = {K::Type,   K::P,     K::L,    K::ItemsAvailable,
                                           K::PosX,   K::PosY,  K::PosZ, K::XAngle,
                                           K::YAngle, K::ZAngle};
constexpr std::string_view kContainerPrefix = "C";
constexpr std::string_view kBoxPrefix = "Box";

const SavedKind kSavedFurniture{Keys::TotalContainers, kContainerPrefix, kContainerFields,
                                "saved furniture"};
const SavedKind kSavedBoxes{Keys::TotalBoxes, kBoxPrefix, kBoxFields, "saved delivery boxes"};

// Carries a saved box's keys, as they are, to another index.
void MoveSavedBox(int from, int to) {
    const std::string source = K::BoxPrefix(from);
    const std::string target = K::BoxPrefix(to);
    // A furniture box is saved without a licence or a unit count, so a field with no stored value
    // is passed over.
    for (std::string_view field : kBoxFields) {
        if (std::optional<PrefValue> value = StoredValue(K::Field(source, field)))
            StoreValue(K::Field(target, field), *value);
    }
}

// Compares by address and gives -1 when the object is not listed. Callers pass live objects, so
// empty entries do not match.
template <class T>
int IndexOf(const std::vector<Ref<T>>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

// A saved piece is known by its save name, its object too ("C0", "C1"…), so
// two pieces of one kind can be told apart in the scene.
void NameSaved(ProductContainer& container, const std::string& prefix) {
    container.Name = prefix;
    container.gameObject().setName(prefix);
}

void SavePosition(const std::string& prefix, const Vec3& position) {
    Prefs::SetFloat(K::Field(prefix, K::PosX), position.x);
    Prefs::SetFloat(K::Field(prefix, K::PosY), position.y);
    Prefs::SetFloat(K::Field(prefix, K::PosZ), position.z);
}

Vec3 ReadPosition(SavedEntry& entry) {
    const float x = entry.Float(K::PosX);
    const float y = entry.Float(K::PosY);
    const float z = entry.Float(K::PosZ);
    return {x, y, z};
}

// The record at `index` of a catalogue; nullptr (and the entry rejected) when
// the catalogue has no such entry.
const Product* RecordAt(const Products_SO& catalogue, int index, SavedEntry& entry,
                        std::string_view field, const std::string& catalogueName) {
    // When an earlier read has failed, the index may not be a real one, so it is not looked up.
    if (!entry.ok())
        return nullptr;
    const int size = static_cast<int>(catalogue.products.size());
    if (index < 0 || index >= size) {
        entry.Reject(field, "is " + std::to_string(index) + ", but " + catalogueName + " has " +
                                std::to_string(size) + " entries");
        return nullptr;
    }
    return catalogue.products[static_cast<size_t>(index)].get();
}

// Where a good stands in the catalogues: the first licence that has it, and
// its place in that licence; -1 for both when no licence has it.
struct GoodPlace {
    int licence = -1;
    int index = -1;
};

// The inverse of ReadGood: the first good of the third licence gives licence 2 and index 0, which
// are saved as L and P.
GoodPlace PlaceOf(const OrderHandler& catalogues, const Product* good) {
    const int licence = catalogues.LicenceIndexOf(good);
    if (licence < 0)
        return {};
    return {licence, catalogues.licenses[static_cast<size_t>(licence)]->products.IndexOf(good)};
}

// The good named by a licence index (field "L") and its index in that licence (field "P").
const Product* ReadGood(SavedEntry& entry, const OrderHandler& catalogues) {
    const int licence = entry.Int(K::L);
    const int good = entry.Int(K::P);
    if (!entry.ok())
        return nullptr;
    const int licenceCount = static_cast<int>(catalogues.licenses.size());
    // The licence is checked first because it picks the catalogue in which the good's index is
    // then checked.
    if (licence < 0 || licence >= licenceCount) {
        entry.Reject(K::L, "is " + std::to_string(licence) + ", but there are " +
                               std::to_string(licenceCount) + " product licences");
        return nullptr;
    }
    const OrderHandler::Licenses& owner = *catalogues.licenses[static_cast<size_t>(licence)];
    return RecordAt(owner.products, good, entry, K::P, "licence \"" + owner.title + "\"");
}

// More units saved than their holder takes: it takes what fits.
int UnitsThatFit(const std::string& prefix, int units, const Product& good, std::string_view holder,
                 int room) {
    // With 12 units saved and room for 8, this warns and returns 8; 8 or fewer come back
    // unchanged.
    if (units <= room)
        return units;
    Log::Warning(prefix + " was saved with " + std::to_string(units) + " units of \"" + good.Name +
                 "\", but " + std::string(holder) + " holds " + std::to_string(room) +
                 "; it holds that many");
    return room;
}

}  // namespace

void GameStateSaver::Awake() {
    RegisterOverwrite(instance, *this);
}

// The shelf stock comes last and after a delay, since LoadProducts walks the slots of the
// furniture that LoadContainers lists.
void GameStateSaver::Start() {
    LoadContainers();
    LoadBox();
    Invoke([this] { LoadProducts(); }, kLoadProductsDelay, "LoadProducts");
}

// Each caller stops when this returns null, so without catalogues no keys are written and the
// existing save stays as it was. The error is logged once, however often the saver is called.
OrderHandler* GameStateSaver::Catalogues() {
    OrderHandler* catalogues = OrderHandler::instance.get();
    if (!catalogues && !missingCataloguesLogged_) {
        Log::Error(
            "the store saver found no order handler with the store's catalogues; the store's "
            "furniture, shelf stock and boxes are neither saved nor rebuilt");
        missingCataloguesLogged_ = true;
    }
    return catalogues;
}

// Saves a piece under its place in Containers, adding it when it is new. With two pieces listed, a
// third gets index 2 and the total becomes 3. A piece already listed keeps its number and its
// catalogue entry, and has its pose written again.
void GameStateSaver::SetContainer(ProductContainer& container) {
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    int index = IndexOf(Containers, &container);
    std::string prefix;
    if (index < 0) {
        Containers.emplace_back(&container);
        index = static_cast<int>(Containers.size()) - 1;
        prefix = K::ContainerPrefix(index);
        const int placeable = catalogues->Placeables.IndexOf(container.product);
        Log::Info("furniture " + prefix + " is Placeables entry " + std::to_string(placeable));
        if (placeable < 0) {
            Log::Warning("furniture " + prefix + " (\"" + container.gameObject().name() +
                         "\") is not in the furniture catalogue; it will not come back when the "
                         "game starts again");
        }
        // A piece missing from the catalogue is saved as -1, which RecordAt refuses on load. It
        // still takes a number, so the pieces after it keep theirs.
        Prefs::SetInt(K::Field(prefix, K::P), placeable);
    } else {
        prefix = K::ContainerPrefix(index);
    }
    Prefs::SetInt(Keys::TotalContainers, static_cast<int>(Containers.size()));
    NameSaved(container, prefix);
    SavePosition(prefix, container.transform().position());
    // Only the turn about the vertical axis is kept; PlaceFurniture rebuilds the piece with the
    // other two angles at 0.
    Prefs::SetFloat(K::Field(prefix, K::YAngle), container.transform().eulerAngles().y);
}

// A slot's keys are built from its furniture's index and its own index on that furniture, so both
// must be listed before its stock can be saved.
void GameStateSaver::SetProduct(ProductDisplay& slot) {
    ProductContainer* container = slot.productContainer.get();
    const int i = container ? IndexOf(Containers, container) : -1;
    const int j = container ? IndexOf(container->productDisplays, &slot) : -1;
    if (i < 0 || j < 0) {
        Log::Warning("shelf slot \"" + slot.gameObject().name() +
                     "\" is not on saved furniture; its stock is not saved");
        return;
    }
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    const std::string prefix = K::SlotPrefix(i, j);
    const GoodPlace place = PlaceOf(*catalogues, slot.product);
    // With no good in the slot the old P stays in the save. That does no harm at 0 units, because
    // RestoreSlot stops on a count of 0 before it reads the good.
    if (slot.product)
        Prefs::SetInt(K::Field(prefix, K::P), place.index);
    Prefs::SetInt(K::Field(prefix, K::L), place.licence);
    Prefs::SetInt(K::Field(prefix, K::ItemsAvailable), slot.itemsAvailable);
}

void GameStateSaver::SetBox(Box& box) {
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    // A box not yet listed goes to the end and takes the next number; a listed one overwrites its
    // own record.
    int index = IndexOf(Boxes, &box);
    if (index < 0) {
        Boxes.emplace_back(&box);
        index = static_cast<int>(Boxes.size()) - 1;
    }
    const std::string prefix = K::BoxPrefix(index);
    // The type decides what P means: an index into the furniture catalogue here, an index within
    // licence L below. A furniture box has no saved unit count, because RestoreBox derives it from
    // the piece.
    if (box.productTypeInHand == ProductType::Displayer) {
        Prefs::SetInt(K::Field(prefix, K::P), catalogues->Placeables.IndexOf(box.productInHand));
    } else {
        const GoodPlace place = PlaceOf(*catalogues, box.productInHand);
        Prefs::SetInt(K::Field(prefix, K::L), place.licence);
        Prefs::SetInt(K::Field(prefix, K::P), place.index);
        Prefs::SetInt(K::Field(prefix, K::ItemsAvailable), box.itemsAvailable);
    }
    const Transform& pose = box.transform();
    SavePosition(prefix, pose.position());
    const Vec3 angles = pose.eulerAngles();
    Prefs::SetFloat(K::Field(prefix, K::XAngle), angles.x);
    Prefs::SetFloat(K::Field(prefix, K::YAngle), angles.y);
    Prefs::SetFloat(K::Field(prefix, K::ZAngle), angles.z);
    Prefs::SetString(K::Field(prefix, K::Type), ProductTypeName(box.productTypeInHand));
    Prefs::SetInt(Keys::TotalBoxes, static_cast<int>(Boxes.size()));
}

// Closes the gaps left by destroyed boxes and writes every live box under its new number. Say an
// unread box saved at 1 now heads the list, followed by a live box: the unread keys move from 1 to
// 0, then the live box is written at 1.
void GameStateSaver::UpdateBoxes() {
    std::vector<Ref<Box>> kept;
    std::vector<UnreadBox> unread;
    auto next = unreadBoxes_.begin();
    for (size_t i = 0; i < Boxes.size(); ++i) {
        // The unread entries are in list order, so a single iterator keeps pace with the loop. An
        // empty entry that is not among them is a destroyed box and is dropped.
        if (next != unreadBoxes_.end() && next->listed == i) {
            // Nothing in the game knows that box, but its keys are the player's.
            const int to = static_cast<int>(kept.size());
            // Boxes only move down and are handled in ascending order, so a move cannot overwrite
            // an unread record still waiting for its own.
            if (next->savedAt != to)
                MoveSavedBox(next->savedAt, to);
            unread.push_back({kept.size(), to});
            kept.emplace_back();
            ++next;
        } else if (Boxes[i]) {
            kept.push_back(Boxes[i]);
        }
    }
    Boxes = std::move(kept);
    unreadBoxes_ = std::move(unread);
    // Live boxes are written after all the moves. Written earlier, one could land on the keys of
    // an unread box that had not been carried away yet.
    for (size_t i = 0; i < Boxes.size(); ++i) {
        if (Box* box = Boxes[i].get())
            SetBox(*box);
    }
    // SetBox writes the total too, but it does not run when no live box is left, and the count
    // must still go down.
    Prefs::SetInt(Keys::TotalBoxes, static_cast<int>(Boxes.size()));
}

void GameStateSaver::RemoveBox(const Ref<Box>& box) {
    // `box` may be an entry of Boxes itself, which the erase moves.
    const Ref<Box> leaving = box;
    // An empty reference could match the placeholder of an unread box and delete it, so it counts
    // as not found.
    const auto found =
        leaving.id() == ObjectId{} ? Boxes.end() : std::find(Boxes.begin(), Boxes.end(), leaving);
    if (found != Boxes.end()) {
        const size_t index = static_cast<size_t>(found - Boxes.begin());
        Boxes.erase(found);
        // The erase shifted the later entries down by one, and UpdateBoxes matches on these
        // positions. The savedAt numbers stay, since the keys themselves have not moved yet.
        for (UnreadBox& unread : unreadBoxes_) {
            if (unread.listed > index)
                --unread.listed;
        }
    }
    UpdateBoxes();
}

// Reserves the next place for a record that could not be rebuilt. The position is taken before the
// empty entry is added, so it points at that entry. While loading, the list grows by one per saved
// box, so the place in the list and the number in the save agree.
void GameStateSaver::HoldUnreadBox() {
    unreadBoxes_.push_back({Boxes.size(), static_cast<int>(Boxes.size())});
    Boxes.emplace_back();
}

void GameStateSaver::LoadContainers() {
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    const int total = ReadSavedTotal(kSavedFurniture);
    for (int i = 0; i < total; ++i) {
        const std::string prefix = K::ContainerPrefix(i);
        SavedEntry entry(prefix, "saved furniture " + prefix);
        ProductContainer* container = RestoreContainer(entry, *catalogues);
        if (!container) {
            Log::Warning(entry.SkippedMessage(
                "its keys and its place in the save are kept, so the other furniture keeps its "
                "shelf stock"));
            // The empty entry holds the number. If C1 were left out, C2 would move to index 1 and
            // be given the stock saved for C1's slots.
            Containers.emplace_back();
            continue;
        }
        NameSaved(*container, prefix);
        Containers.emplace_back(container);
    }
    // Placeholders do not count as furniture, so a save in which no piece could be rebuilt still
    // gets the default piece.
    const bool anyPlaced = std::any_of(Containers.begin(), Containers.end(),
                                       [](const Ref<ProductContainer>& c) { return c; });
    if (!anyPlaced)
        PlaceDefaultContainer(*catalogues);
}

// Makes a catalogue piece in the scene, or returns null with `problem` filled in. The text is the
// tail of a sentence, which the callers complete with the name of the record.
ProductContainer* GameStateSaver::PlaceFurniture(const Product& piece, Vec3 position, float yAngle,
                                                 std::string& problem) {
    if (!piece.Mesh) {
        problem = "names \"" + piece.Name + "\", which has no model";
        return nullptr;
    }
    GameObject& made = Instantiate(piece.Mesh, position, QuatFromEuler({0, yAngle, 0}));
    auto* container = made.GetComponent<ProductContainer>();
    if (!container) {
        problem = "names \"" + piece.Name + "\", whose model has no ProductContainer";
        // The object was already made when the check fails, so it is removed rather than left in
        // the scene unlisted.
        Destroy(made);
        return nullptr;
    }
    container->product = &piece;
    container->FindProductDisplays();
    return container;
}

// The whole record is read and its catalogue entry found before anything is made, so a bad record
// leaves no object behind.
ProductContainer* GameStateSaver::RestoreContainer(SavedEntry& entry,
                                                   const OrderHandler& catalogues) {
    const Vec3 position = ReadPosition(entry);
    const float yAngle = entry.Float(K::YAngle);
    const Product* piece =
        RecordAt(catalogues.Placeables, entry.Int(K::P), entry, K::P, "the furniture catalogue");
    if (!piece)
        return nullptr;
    std::string problem;
    ProductContainer* container = PlaceFurniture(*piece, position, yAngle, problem);
    if (!container)
        entry.Reject(K::P, problem);
    return container;
}

void GameStateSaver::PlaceDefaultContainer(const OrderHandler& catalogues) {
    if (catalogues.Placeables.products.empty()) {
        Log::Error("the furniture catalogue is empty; the new store has no furniture");
        return;
    }
    const Product& first = *catalogues.Placeables.products.front();
    std::string problem;
    ProductContainer* container =
        PlaceFurniture(first, defaultContainerPosition, defaultContainerYAngle, problem);
    if (!container) {
        Log::Error("Placeables entry 0 " + problem + "; the new store has no furniture");
        return;
    }
    // Saving the piece at once lists it after any placeholders. With two unreadable records held,
    // it becomes number 2 and their keys are not overwritten.
    SetContainer(*container);
}

void GameStateSaver::LoadBox() {
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    const int total = ReadSavedTotal(kSavedBoxes);
    if (total <= 0)
        return;
    if (!deliveryBox) {
        Log::Warning(std::to_string(total) +
                     " saved delivery boxes stay in the save but are not rebuilt: the store has "
                     "no delivery box template");
        // The held places keep new deliveries off the old records: with 2 saved boxes, the next
        // new one is saved as number 2.
        for (int i = 0; i < total; ++i)
            HoldUnreadBox();
        return;
    }
    // Rebuilt boxes join the saved list at once, each under its saved index,
    // so a box leaving the list rewrites the others rather than forgetting them.
    for (int i = 0; i < total; ++i) {
        const std::string prefix = K::BoxPrefix(i);
        SavedEntry entry(prefix, "saved delivery box " + prefix);
        if (Box* box = RestoreBox(entry, *catalogues)) {
            Boxes.emplace_back(box);
            continue;
        }
        Log::Warning(entry.SkippedMessage(
            "its keys and its place in the save are kept, and the other boxes are rebuilt"));
        HoldUnreadBox();
    }
}

// Reads and checks the record, then makes the box and fills it. A null return means the entry has
// been refused, and LoadBox then holds its place.
Box* GameStateSaver::RestoreBox(SavedEntry& entry, const OrderHandler& catalogues) {
    const Vec3 position = ReadPosition(entry);
    const Vec3 angles{entry.Float(K::XAngle), entry.Float(K::YAngle), entry.Float(K::ZAngle)};
    const std::string type = entry.Text(K::Type);
    const std::optional<ProductType> kind = ProductTypeFromName(type);
    // The type's name is judged only if the reads succeeded. After this line an entry that is
    // still ok has a kind, which lets the branches below dereference it.
    if (entry.ok() && !kind)
        entry.Reject(K::Type, "is \"" + type + "\", not \"Product\" or \"Displayer\"");
    const Product* product = nullptr;
    int units = 0;
    if (entry.ok() && *kind == ProductType::Product) {
        product = ReadGood(entry, catalogues);
        units = entry.Count(K::ItemsAvailable);
    } else if (entry.ok()) {
        product = RecordAt(catalogues.Placeables, entry.Int(K::P), entry, K::P,
                           "the furniture catalogue");
    }
    // Last check before the box is made: a bad good, count or furniture index ends here with
    // nothing in the scene.
    if (!entry.ok())
        return nullptr;
    GameObject& made = Instantiate(deliveryBox, position, QuatFromEuler(angles));
    auto* box = made.GetComponent<Box>();
    if (!box) {
        entry.Reject(K::Type, "could not be rebuilt: the delivery box template makes \"" +
                                  made.name() + "\" without a Box");
        Destroy(made);
        return nullptr;
    }
    box->productTypeInHand = *kind;
    box->productInHand = product;
    // A furniture box holds its piece as it did when it was delivered; left at
    // the template's count of none it would read as empty, and the bin takes
    // empty boxes.
    const int held = UnitPositionsIn(*product);
    // If the good has 12 unit positions, a saved count of 15 becomes 12 and a saved 5 stays 5.
    box->itemsAvailable = *kind == ProductType::Product
                              ? UnitsThatFit(entry.prefix(), units, *product, "a box of it", held)
                              : held;
    return box;
}

void GameStateSaver::LoadProducts() {
    OrderHandler* catalogues = Catalogues();
    if (!catalogues)
        return;
    for (size_t i = 0; i < Containers.size(); ++i) {
        // Pieces that were not rebuilt, or are gone by now, are skipped, while `i` still counts
        // them and so stays equal to the number used in the slot keys.
        ProductContainer* container = Containers[i].get();
        if (!container)
            continue;
        for (size_t j = 0; j < container->productDisplays.size(); ++j)
            RestoreSlot(static_cast<int>(i), static_cast<int>(j), *catalogues);
    }
}

// Needs a live piece at `i` and a valid slot index `j`, which LoadProducts makes sure of. The slot
// is changed only after the whole record has passed.
void GameStateSaver::RestoreSlot(int i, int j, const OrderHandler& catalogues) {
    ProductContainer& container = *Containers[static_cast<size_t>(i)];
    ProductDisplay* slot = container.productDisplays[static_cast<size_t>(j)].get();
    const std::string prefix = K::SlotPrefix(i, j);
    SavedEntry entry(prefix, "saved stock of shelf slot " + prefix);
    // A slot that was never stocked has no keys at all.
    if (!slot || !entry.Has(K::ItemsAvailable))
        return;
    // A count of 0 is a slot that sold out, which is normal and ends without a warning. A count
    // that could not be read goes on, so that the refusal below reports it.
    const int units = entry.Count(K::ItemsAvailable);
    if (entry.ok() && units == 0)
        return;
    const Product* good = ReadGood(entry, catalogues);
    // The catalogue may ask for a different kind of furniture than the piece at this index has,
    // and such stock is refused rather than shown.
    if (good && good->requriedContainerType != container.containerType) {
        entry.Reject(K::P, "names \"" + good->Name + "\", which needs " +
                               std::string(ContainerTypeName(good->requriedContainerType)) +
                               " furniture, but the slot is on " +
                               std::string(ContainerTypeName(container.containerType)) +
                               " furniture");
    }
    if (!entry.ok()) {
        Log::Warning(entry.SkippedMessage("the slot stays empty and its keys are kept"));
        return;
    }
    // Stocked by the player since the scene started: that stock is newer and already saved.
    if (slot->product)
        return;
    slot->product = good;
    slot->itemsAvailable = units;
    slot->Load();
    // The room is asked for once the good is in the slot. When the count is cut, Load runs again,
    // because the first call worked from the larger number.
    if (slot->itemsAvailable > slot->capacity()) {
        slot->itemsAvailable = UnitsThatFit(prefix, units, *good, "the slot", slot->capacity());
        slot->Load();
    }
    // The slot joins the stocked list last, when its good and its final count are in place.
    if (StockedShelfSlots* stocked = StockedShelfSlots::Current())
        stocked->AddProduct(*slot);
}

}  // namespace rs
