#pragma once
// The real station's checkout, worked as a player works it: the player steps
// behind the counter with E, taps the goods a shopper put down, taps the
// payment the shopper holds out and presses the terminal's buttons. The
// shopper is a stand-in: a Customer with its own behaviour switched off, whose
// cart the test fills, for only its cart and flags matter to the checkout.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "frame/MessageSystem.h"
#include "platform/graphics/camera.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/Counter.h"
#include "store/CounterCard.h"
#include "store/Customer.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/ProductContainer.h"
#include "store/store_catalogue.h"
#include "support/station_test.h"

namespace rs::testing {

class CheckoutTest : public StationTest {
  protected:
    void SetUp() override { startStation(); }

    void startStation() {
        Prefs::SetInt("FirstAnimation", 1);
        start();
        runFrames(1);
    }

    // The goods of the first licence: 0 Water ($1), 1 Soda Can ($2), 2 Chips ($3).
    static const Product& Good(int index) {
        return *GameCatalogue().licenses.at(0).products.products.at(index);
    }
    Counter& counter() { return *Counter::instance; }
    CashCollector& terminal() { return *CashCollector::instance; }
    GameObject& player() { return GameStateHandler::instance->player->gameObject(); }
    FirstPersonController& movement() { return *player().GetComponent<FirstPersonController>(); }
    // The first shelf slot of the store's first shelf.
    ProductDisplay& shelfSlot() {
        return *GameStateSaver::instance->Containers.at(0)->productDisplays.at(0);
    }
    std::string banner() { return text("t_MessageLog"); }

    // A shopper at the counter whose cart holds these goods, taken from the first shelf slot.
    Customer& Shopper(std::initializer_list<int> goods) {
        GameObject& body = make("Shopper");
        body.transform().setPosition(object("CustomerPoint").transform().position());
        auto& shopper = body.AddComponent<Customer>();
        shopper.setEnabled(false);
        for (int good : goods)
            shopper.products.push_back({&shelfSlot(), &Good(good), true, false});
        return shopper;
    }
    // As the shopper does when it reaches the counter.
    void PutOnCounter(Customer& shopper) {
        for (Cart& entry : shopper.products)
            counter().AddToCounter(entry, shopper);
        runFrames(1);
    }

    // The player walks up to the counter, looks at it and presses E, and is
    // given the second it takes to be pulled into place.
    void StepBehindCounter() {
        player().transform().setPosition(object("StandingPoint").transform().position());
        movement().LookAt(object("CheckoutCounter").transform().position());
        Physics::SyncTransforms();
        runFrames(1);
        pressKey(KeyCode::E);
        runFor(Counter::kPoseSeconds + 0.2);
    }

    // A finger on the middle of a 3D object, as a player taps it; the finger
    // must land on the object, with no control over it and nothing in front.
    void TapObject(const std::string& name) {
        GameObject& target = object(name);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        Physics::SyncTransforms();
        const Vec3 centre = target.GetComponent<Collider>()->bounds().center;
        const Vec3 onScreen = camera->WorldToScreenPoint(centre);
        const Vec2 pixel(onScreen.x, onScreen.y);
        ASSERT_FALSE(EventSystem::Current().Raycast(pixel)) << name << " is under a control";
        const Ray ray = camera->ScreenPointToRay(pixel);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider);
        ASSERT_EQ(&hit.collider->gameObject(), &target)
            << name << " is behind " << hit.collider->gameObject().name();
        TapAt(engine().input(), pixel);
        runFrames(3);
    }

    // What the shopper holds out, made from the terminal's templates, in its
    // hand above the counter's far side.
    CashObject& HoldOut(PaymentType type, Customer& payer, float bill, float handedOver) {
        const Vec3 hand = object("CustomerPoint").transform().position() + Vec3(0.6f, 1.2f, 0);
        for (const Template& kind : terminal().cashObjects) {
            GameObject& copy = Instantiate(kind, hand, Quat(1, 0, 0, 0));
            auto* payment = copy.GetComponent<CashObject>();
            if (payment->paymentType != type) {
                Destroy(copy);
                continue;
            }
            payment->customer = &payer;
            payment->price = bill;
            payment->recived = handedOver;
            runFrames(1);
            return *payment;
        }
        ADD_FAILURE() << "the terminal has no payment object of that kind";
        std::abort();
    }
    // The shopper holds out its payment and the player takes it; it leaves
    // the shopper's hand a second later.
    void TakePayment(PaymentType type, Customer& payer, float bill, float handedOver) {
        HoldOut(type, payer, bill, handedOver).gameObject().setName("Payment");
        TapObject("Payment");
        runFor(CashObject::kSecondsInHandOnceTaken);
    }
    void Press(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons)
            tap(button);
    }
};

}  // namespace rs::testing
