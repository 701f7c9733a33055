#pragma once
// BulletShooter: on a light bullet, the member that fired it last and that member's subscription
// on the bullet's trigger relay. Bullets of one pool go to every member of the kind in turn; each
// shot first takes the previous shooter's handler off the relay, then this member's own (so it is
// never there twice), then adds this member's. A bullet thus hits once, for its latest shooter
// only, whoever fired it before. Added to a bullet by its first shot; frame-loop thread only.

#include "utilities/TriggerEnterRelay.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class LightBulletMember;

class BulletShooter : public Engine::Component {
public:
  // Makes `member` the one weapon handler of `relay` this bullet carries.
  void Bind(Quarn::Utilities::TriggerEnterRelay& relay, LightBulletMember& member);
  LightBulletMember* Shooter() const { return _shooter.Get(); }

private:
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> _relay;
  Engine::Ref<LightBulletMember> _shooter;
  Engine::Subscription _subscription;
};
