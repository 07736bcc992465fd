ardour {
	["type"]    = "dsp",
	name        = "Quorvel Test Signal",
	category    = "Instrument",
	license     = "MIT",
	author      = "Corvantis Audio",
	description = [[Test tones for the Ardour end-to-end test: a 220 Hz sine on odd channels, 330 Hz on even ones]]
}

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

local rate = 48000
local position = 0
local tones = { { frequency = 220, amplitude = 0.25 }, { frequency = 330, amplitude = 0.2 } }

function dsp_init (sample_rate)
	rate = sample_rate
end

function dsp_run (ins, outs, n_samples)
	for c = 1, #outs do
		local tone = tones[(c - 1) % 2 + 1]
		local w = 2 * math.pi * tone.frequency / rate
		local samples = {}
		for s = 1, n_samples do
			samples[s] = tone.amplitude * math.sin (w * (position + s - 1))
		end
		outs[c]:set_table (samples, n_samples)
	end
	position = position + n_samples
end
