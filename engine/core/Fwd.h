#pragma once

// engine/core: the bottom of the engine. Objects and their identities (Object, ObjectTable,
// ObjectId, Handle), scene objects (GameObject, Transform, Component, Scene), handler lists, boxed
// values, the text formatter, Time, Random, Log and the frame loop (Engine). Depends on the
// standard library and glm only. Other modules plug into the frame through EngineModule.

class Object;
class ObjectTable;
class ObjectRemap;
struct ObjectId;
template <class T>
class Handle;
class GameObject;
class Transform;
class Component;
class Scene;
class Engine;
class EngineModule;
class Log;
class Time;
class Random;
template <class... Args>
class HandlerList;
// Described by engine/data/TypeBuilder.h; named here so that any type's header may declare its
// `static void Describe(TypeBuilder<T>& type)` without including the data layer.
template <class C>
class TypeBuilder;
