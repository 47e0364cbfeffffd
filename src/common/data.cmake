list(APPEND BRAINHOP_SOURCES
    common/asset_bundle.h common/asset_bundle.cpp
)
