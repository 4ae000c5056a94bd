/*
 * Turns the PNGs embedded through BinaryData into juce::Image values, one member each, in a single
 * call to decode. decode builds a fresh set on every call and returns it by value; the images
 * themselves are shared by handle. A picture whose data does not decode becomes a null image and
 * does not stop the others from loading.
 */
#include "EditorPictures.h"

#include "BinaryData.h"

namespace
{
    juce::Image decodePicture (const char* data, int size)
    {
        // BinaryData gives its sizes as int, and loadFrom takes size_t; the sizes are not
        // negative.
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

EditorPictures EditorPictures::decode()
{
    EditorPictures p;
    // Each member is decoded separately, so the order of these lines does not matter.
    p.pad            = decodePicture (BinaryData::pad_png, BinaryData::pad_pngSize);
    p.padChange      = decodePicture (BinaryData::pad_change_png, BinaryData::pad_change_pngSize);
    p.padLocked      = decodePicture (BinaryData::pad_locked_png, BinaryData::pad_locked_pngSize);
    p.padLockedHit   = decodePicture (BinaryData::pad_locked_hit_png, BinaryData::pad_locked_hit_pngSize);
    p.padUnlockedHit = decodePicture (BinaryData::pad_unlocked_hit_png, BinaryData::pad_unlocked_hit_pngSize);
    p.lockedIcon     = decodePicture (BinaryData::locked_png, BinaryData::locked_pngSize);
    p.unlockedIcon   = decodePicture (BinaryData::unlocked_png, BinaryData::unlocked_pngSize);
    p.globalLocked   = decodePicture (BinaryData::global_locked_png, BinaryData::global_locked_pngSize);
    p.globalUnlocked = decodePicture (BinaryData::global_unlocked_png, BinaryData::global_unlocked_pngSize);
    p.refresh        = decodePicture (BinaryData::refresh_png, BinaryData::refresh_pngSize);
    p.load           = decodePicture (BinaryData::load_png, BinaryData::load_pngSize);
    p.dragZone       = decodePicture (BinaryData::dragzone_png, BinaryData::dragzone_pngSize);
    p.trash          = decodePicture (BinaryData::trash_png, BinaryData::trash_pngSize);
    p.logo           = decodePicture (BinaryData::corvanelogo_png, BinaryData::corvanelogo_pngSize);
    p.save           = decodePicture (BinaryData::save_png, BinaryData::save_pngSize);
    p.back           = decodePicture (BinaryData::back_png, BinaryData::back_pngSize);
    p.forward        = decodePicture (BinaryData::forward_png, BinaryData::forward_pngSize);
    p.keepRolesOff   = decodePicture (BinaryData::keep_roles_off_png, BinaryData::keep_roles_off_pngSize);
    p.keepRolesOn    = decodePicture (BinaryData::keep_roles_on_png, BinaryData::keep_roles_on_pngSize);
    return p;
}
