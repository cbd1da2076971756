#pragma once

namespace Quindle::OrvoSDK {

// The publisher layer's start-up, called once by the application when it starts (before the first
// scene is loaded). Makes the persistent objects, in the scene "DontDestroyOnLoad" that no scene
// change unloads: the attribution service's object, "QuindleSDK" with the facade (which starts
// advertising and analytics as it is created), and the analytics service's object. Does nothing
// when an object named MainObjectName exists already, or when no engine is running.
class SDKSetup {
public:
    static constexpr const char* MainObjectName = "QuindleSDK";

    static void SetupSDK();
};

}  // namespace Quindle::OrvoSDK
