#pragma once

#include "engine/scene/Component.h"

// Calls the components' hooks at their moments of the frame, and carries out destruction.
class Lifecycle
{
public:
    // The application tells every component of an active object.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();
    // A layout tells the components of the object whose rectangle changed size.
    static void SendRectResized(Object& object);

    // Runs the action in the frame's destruction phase.
    static void AtEndOfFrame(std::function<void()> action);
    // Frees what has been destroyed. Until then, code that is still running inside it stays safe.
    static void FinishDestruction();

private:
    friend class Component;
    friend class Object;

    static void Enlist(Component& component);
    static void Bury(std::shared_ptr<Entity> destroyed);
    static void RunStarts();
    static void RunTick(Component::Tick tick, std::string_view name, void (Component::*hook)());
    static void RunUpdates();
    static void RunLateUpdates();
    static void Broadcast(std::string_view name, const std::function<void(Component&)>& hook);

    static const bool kJoinedFrame;
};
